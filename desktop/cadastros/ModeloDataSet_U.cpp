#include "ModeloDataSet_U.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <algorithm>

#include "Exceptions_U.h"

using namespace nFramework;

namespace nDesktop {

namespace {

bool Numerico(TFieldType t) {
  return IsIntegerType(t) || t == TFieldType::ftFloat || t == TFieldType::ftCurrency;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

QVariant TModeloDataSet::Destaque(int aPapel) const {
  const std::string& estilo = FDataSet.EstiloDestaque;
  if (aPapel == Qt::FontRole && estilo == "negrito-verde") {
    QFont negrito;
    negrito.setBold(true);
    return negrito;
  }
  if (aPapel == Qt::BackgroundRole && estilo == "negrito-verde") return QBrush(QColor(0xdf, 0xf3, 0xdc));
  if (aPapel == Qt::ForegroundRole && estilo == "fonte-verde") return QBrush(QColor(0x1b, 0x7a, 0x2e));
  return {};
}

TModeloDataSet::TModeloDataSet(TClientDataSet& aDataSet, QObject* aPai)
    : QAbstractTableModel(aPai), FDataSet(aDataSet), FGrade(aDataSet) {
  Recarregar();
}

void TModeloDataSet::SetEditavel(bool aEditavel) {
  if (FEditavel == aEditavel) return;
  FEditavel = aEditavel;
  if (FLinhas > 0 && !FColunas.empty())
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

bool TModeloDataSet::ColunaMarcavel(int aColuna) const {
  const TField* f = FColunas[static_cast<size_t>(aColuna)];
  return f == FGrade.Marca() || (f->DataType() == TFieldType::ftBoolean && f->ValueList.empty());
}

bool TModeloDataSet::Marcada(int aColuna) const {
  const TField& f = *FColunas[static_cast<size_t>(aColuna)];
  return &f == FGrade.Marca() ? FGrade.Marcada() : (!f.IsNull() && f.AsBoolean());
}

QVariant TModeloDataSet::Ordem(int aColuna) const {
  if (ColunaMarcavel(aColuna)) return Marcada(aColuna) ? 1 : 0;
  const TField& f = *FColunas[static_cast<size_t>(aColuna)];
  const TFieldType t = f.DataType();
  if (f.IsNull()) return {};
  if (!f.ValueList.empty()) return Q(FGrade.Texto(f));
  if (IsIntegerType(t)) return static_cast<qlonglong>(f.AsLargeInt());
  if (Numerico(t) || t == TFieldType::ftDate || t == TFieldType::ftDateTime) return f.AsFloat();
  return Q(FGrade.Texto(f));
}

void TModeloDataSet::Recarregar() {
  // Walking the rows would post a row in edit behind its form's back.
  if (FDataSet.State() == TDataSetState::dsEdit || FDataSet.State() == TDataSetState::dsInsert)
    throw EInternalError("grade relida com a linha em edição");
  beginResetModel();
  Descongelar();
  FColunas = FGrade.Colunas();
  FMarcadores = {};
  FLinhas = 0;
  FIdentidade = true;
  if (FDataSet.Active()) {
    // Rows in the order they were stored, as a grid filled by a process mostly is: row i is
    // bookmark i, and nothing is kept.
    FGrade.ParaCadaLinha([this] {
      const TClientDataSet::TBookmark b = FDataSet.GetBookmark();
      if (FIdentidade && b == static_cast<TClientDataSet::TBookmark>(FLinhas)) {
        ++FLinhas;
        return;
      }
      if (FIdentidade) {
        FIdentidade = false;
        FMarcadores.reserve(static_cast<size_t>(FDataSet.RecordCount()));
        for (size_t i = 0; i < FLinhas; ++i) FMarcadores.push_back(static_cast<uint32_t>(i));
      }
      FMarcadores.push_back(static_cast<uint32_t>(b));
      ++FLinhas;
    });
  }
  endResetModel();
}

TField* TModeloDataSet::Campo(int aColuna) const {
  if (aColuna < 0 || aColuna >= static_cast<int>(FColunas.size())) return nullptr;
  return FColunas[static_cast<size_t>(aColuna)];
}

int TModeloDataSet::ColunaDoCampo(const QString& aNomeCampo) const {
  for (size_t c = 0; c < FColunas.size(); ++c)
    if (Q(FColunas[c]->FieldName()).compare(aNomeCampo, Qt::CaseInsensitive) == 0) return static_cast<int>(c);
  return -1;
}

TClientDataSet::TBookmark TModeloDataSet::Marcador(int aLinha) const {
  if (aLinha < 0 || aLinha >= rowCount()) return -1;
  return MarcadorDe(aLinha);
}

int TModeloDataSet::LinhaDoMarcador(TClientDataSet::TBookmark aMarcador) const {
  // The model's rows are the dataset's in its order, unless it changed since the last reload.
  if (aMarcador < 0) return -1;
  const int linha = FDataSet.RecNoDoMarcador(aMarcador) - 1;
  if (linha >= 0 && linha < rowCount() && MarcadorDe(linha) == aMarcador) return linha;
  if (FIdentidade) return aMarcador < rowCount() ? static_cast<int>(aMarcador) : -1;
  for (size_t i = 0; i < FMarcadores.size(); ++i)
    if (FMarcadores[i] == aMarcador) return static_cast<int>(i);
  return -1;
}

bool TModeloDataSet::Posicionar(int aLinha) {
  TClientDataSet::TBookmark m = Marcador(aLinha);
  if (m < 0) return false;
  return FDataSet.GetBookmark() == m || FDataSet.GotoBookmark(m);
}

void TModeloDataSet::RecarregarLinha(int aLinha) {
  if (aLinha < 0 || aLinha >= rowCount()) return;
  if (FDataSet.State() == TDataSetState::dsEdit || FDataSet.State() == TDataSetState::dsInsert)
    throw EInternalError("linha relida em edição");
  // A row that moved (an index field changed) or went away: every row is read again.
  if (FDataSet.RecNoDoMarcador(MarcadorDe(aLinha)) != aLinha + 1) {
    Recarregar();
    return;
  }
  emit dataChanged(index(aLinha, 0), index(aLinha, columnCount() - 1));
}

int TModeloDataSet::MarcarLinhas(const std::vector<int>& aLinhas, TMarcacao aMarcacao) {
  TField* marca = FGrade.Marca();
  const int coluna = marca ? ColunaDoCampo(Q(marca->FieldName())) : -1;
  if (coluna < 0 || !FGrade.Editavel(*marca)) return 0;
  int alteradas = 0;
  bool moveu = false;
  QString recusa;
  int primeira = rowCount(), ultima = -1;
  // Only the tick changes, as a rule: then the other columns (a grouping among them) are
  // not said to have changed, and a grouped grid of a million rows is not regrouped.
  bool outras = false;
  // Nothing sees one row's tick: the rows to change are gathered and written at once.
  const bool direta = FGrade.MarcacaoDireta();
  std::vector<bool> diretas;
  for (int linha : aLinhas) {
    if (linha < 0 || linha >= rowCount()) continue;
    const TClientDataSet::TBookmark marcador = MarcadorDe(linha);
    bool marcada;
    {
      TClientDataSet::TLeituraMarcador leitura(FDataSet, marcador);
      if (!leitura.Valida()) continue;
      marcada = FGrade.Marcada(*marca);
    }
    const bool querida = aMarcacao == TMarcacao::Marcar ? true : aMarcacao == TMarcacao::Desmarcar ? false : !marcada;
    if (marcada == querida) continue;
    if (direta) {
      if (FDataSet.RecNoDoMarcador(marcador) == 0) continue;
      const auto b = static_cast<size_t>(marcador);
      if (b >= diretas.size()) diretas.resize(std::max(b + 1, FLinhas));
      diretas[b] = true;
      primeira = std::min(primeira, linha);
      ultima = std::max(ultima, linha);
      continue;
    }
    if (!FDataSet.GotoBookmark(marcador)) continue;
    try {
      FGrade.EditarLinha({{marca, querida ? "1" : "0"}});
    } catch (const EGradeRecusa& e) {
      if (recusa.isEmpty()) recusa = Q(e.what());
      continue;
    }
    for (int c = 0; c < FDataSet.FieldCount() && !outras; ++c)
      outras = c != marca->Index() && FDataSet.AlteradoNoUltimoPost(c);
    if (FDataSet.GetBookmark() != marcador || FDataSet.RecNo() != linha + 1) {
      moveu = true;
    } else {
      primeira = std::min(primeira, linha);
      ultima = std::max(ultima, linha);
    }
    // Read by its bookmark: a filter that drops the ticked row took the cursor off it.
    TClientDataSet::TLeituraMarcador leitura(FDataSet, marcador);
    if (leitura.Valida() && FGrade.Marcada(*marca) == querida) ++alteradas;
  }
  if (direta && ultima >= 0) alteradas = FGrade.MarcarDireto(diretas, aMarcacao);
  if (moveu) Recarregar();
  else if (ultima >= 0 && outras) emit dataChanged(index(primeira, 0), index(ultima, columnCount() - 1));
  else if (ultima >= 0) emit dataChanged(index(primeira, coluna), index(ultima, coluna), {Qt::CheckStateRole, PapelOrdem});
  if (!recusa.isEmpty()) emit EdicaoRecusada(recusa);
  return alteradas;
}

void TModeloDataSet::Congelar(const std::vector<int>& aLinhas) {
  FCongeladas.clear();
  for (int linha : aLinhas) {
    if (linha < 0 || linha >= rowCount() || FCongeladas.contains(linha)) continue;
    TClientDataSet::TLeituraMarcador leitura(FDataSet, MarcadorDe(linha));
    if (!leitura.Valida()) continue;
    TLinhaCongelada& l = FCongeladas[linha];
    l.Destacada = FGrade.Destacada();
    for (int c = 0; c < columnCount(); ++c) {
      const bool marcavel = ColunaMarcavel(c);
      l.Textos << (marcavel ? QString() : Q(FGrade.Texto(*FColunas[static_cast<size_t>(c)])));
      l.Marcas.push_back(marcavel ? (Marcada(c) ? 1 : 0) : -1);
    }
  }
  FCongelado = true;
}

void TModeloDataSet::Descongelar() {
  FCongelado = false;
  FCongeladas.clear();
}

int TModeloDataSet::rowCount(const QModelIndex& aPai) const {
  return aPai.isValid() ? 0 : static_cast<int>(FLinhas);
}

int TModeloDataSet::columnCount(const QModelIndex& aPai) const {
  return aPai.isValid() ? 0 : static_cast<int>(FColunas.size());
}

QVariant TModeloDataSet::data(const QModelIndex& aIndice, int aPapel) const {
  if (!aIndice.isValid() || !checkIndex(aIndice, CheckIndexOption::ParentIsInvalid)) return {};
  const TClientDataSet::TBookmark marcador = MarcadorDe(aIndice.row());
  const int c = aIndice.column();
  const TField& f = *FColunas[static_cast<size_t>(c)];
  if (aPapel == PapelMarcador) return QVariant::fromValue(static_cast<qlonglong>(marcador));
  if (aPapel == Qt::TextAlignmentRole) {
    if (Numerico(f.DataType()) && f.ValueList.empty())
      return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
  }
  if (aPapel != Qt::DisplayRole && aPapel != Qt::EditRole && aPapel != Qt::ToolTipRole &&
      aPapel != Qt::CheckStateRole && aPapel != Qt::FontRole && aPapel != Qt::BackgroundRole &&
      aPapel != Qt::ForegroundRole && aPapel != PapelOrdem)
    return {};
  if (FCongelado) {
    auto it = FCongeladas.constFind(aIndice.row());
    if (it == FCongeladas.constEnd()) return {};
    const TLinhaCongelada& l = *it;
    const auto i = static_cast<size_t>(c);
    switch (aPapel) {
      case Qt::DisplayRole:
      case Qt::EditRole: return l.Marcas[i] >= 0 ? QVariant() : QVariant(l.Textos[c]);
      case Qt::ToolTipRole: return l.Marcas[i] < 0 && l.Textos[c].size() > 30 ? QVariant(l.Textos[c]) : QVariant();
      case Qt::CheckStateRole:
        if (l.Marcas[i] < 0) return {};
        return l.Marcas[i] ? Qt::Checked : Qt::Unchecked;
      case Qt::FontRole:
      case Qt::BackgroundRole:
      case Qt::ForegroundRole: return l.Destacada ? Destaque(aPapel) : QVariant();
      default: return {};
    }
  }
  TClientDataSet::TLeituraMarcador leitura(FDataSet, marcador);
  if (!leitura.Valida()) return {};
  const bool marcavel = ColunaMarcavel(c);
  switch (aPapel) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return marcavel ? QVariant() : QVariant(Q(FGrade.Texto(f)));
    case Qt::ToolTipRole: {
      // A long text the column cuts is read whole in its tip.
      if (marcavel) return {};
      QString texto = Q(FGrade.Texto(f));
      return texto.size() > 30 ? QVariant(texto) : QVariant();
    }
    case Qt::CheckStateRole:
      if (!marcavel) return {};
      return Marcada(c) ? Qt::Checked : Qt::Unchecked;
    case Qt::FontRole:
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: return FGrade.Destacada() ? Destaque(aPapel) : QVariant();
    case PapelOrdem: return Ordem(c);
    default: return {};
  }
}

QVariant TModeloDataSet::headerData(int aSecao, Qt::Orientation aOrientacao, int aPapel) const {
  if (aOrientacao == Qt::Vertical) {
    if (aPapel == Qt::DisplayRole && aSecao >= 0 && aSecao < rowCount()) return aSecao + 1;
    return {};
  }
  if (aSecao < 0 || aSecao >= columnCount()) return {};
  const TField& f = *FColunas[static_cast<size_t>(aSecao)];
  if (aPapel == Qt::DisplayRole) return Q(TGradeDados::TituloColuna(f));
  if (aPapel == Qt::ToolTipRole) return Q(f.FieldName());
  return {};
}

Qt::ItemFlags TModeloDataSet::flags(const QModelIndex& aIndice) const {
  if (!aIndice.isValid() || !checkIndex(aIndice, CheckIndexOption::ParentIsInvalid)) return Qt::NoItemFlags;
  Qt::ItemFlags r = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  const TField& f = *FColunas[static_cast<size_t>(aIndice.column())];
  if (FEditavel && FGrade.Editavel(f)) r |= ColunaMarcavel(aIndice.column()) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
  return r;
}

bool TModeloDataSet::setData(const QModelIndex& aIndice, const QVariant& aValor, int aPapel) {
  if (!aIndice.isValid() || !checkIndex(aIndice, CheckIndexOption::ParentIsInvalid)) return false;
  if (!(flags(aIndice) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) return false;
  const int coluna = aIndice.column();
  std::string texto;
  if (ColunaMarcavel(coluna)) {
    if (aPapel != Qt::CheckStateRole) return false;
    texto.assign(1, aValor.toInt() == Qt::Checked ? '1' : '0');
  } else {
    if (aPapel != Qt::EditRole) return false;
    texto = aValor.toString().toStdString();
  }
  const int linha = aIndice.row();
  if (!Posicionar(linha)) {
    emit EdicaoRecusada(QStringLiteral("A linha não está mais na grade."));
    Recarregar();
    return false;
  }
  try {
    FGrade.EditarLinha({{FColunas[static_cast<size_t>(coluna)], texto}});
  } catch (const EGradeRecusa& e) {
    emit EdicaoRecusada(Q(e.what()));
    return false;
  }
  // A changed index field can move the row: then every row is read again.
  if (FDataSet.GetBookmark() != MarcadorDe(linha) || FDataSet.RecNo() != linha + 1) {
    Recarregar();
  } else {
    emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
  }
  if (!ColunaMarcavel(coluna)) emit Editado();
  return true;
}

TProxyPesquisa::TProxyPesquisa(QObject* aPai) : QSortFilterProxyModel(aPai) {
  setSortRole(TModeloDataSet::PapelOrdem);
  setFilterKeyColumn(-1);
}

QString TProxyPesquisa::Normalizar(const QString& aTexto) {
  QString decomposto = aTexto.normalized(QString::NormalizationForm_D);
  QString r;
  r.reserve(decomposto.size());
  for (QChar c : decomposto)
    if (c.category() != QChar::Mark_NonSpacing) r.append(c);
  return r.toCaseFolded();
}

void TProxyPesquisa::SetPesquisa(const QString& aTexto) {
  QStringList palavras = Normalizar(aTexto).split(QChar(' '), Qt::SkipEmptyParts);
  if (palavras == FPalavras) return;
  // Qt 6.4 has no beginFilterChange; invalidateFilter() re-runs filterAcceptsRow.
  FPalavras = palavras;
  invalidateFilter();
}

bool TProxyPesquisa::filterAcceptsRow(int aLinha, const QModelIndex& aPai) const {
  if (FPalavras.isEmpty()) return true;
  QAbstractItemModel* m = sourceModel();
  QString linha;
  for (int c = 0; c < m->columnCount(aPai); ++c) linha += Normalizar(m->index(aLinha, c, aPai).data().toString()) + '\n';
  for (const QString& p : FPalavras)
    if (!linha.contains(p)) return false;
  return true;
}

bool TProxyPesquisa::lessThan(const QModelIndex& aEsquerda, const QModelIndex& aDireita) const {
  QVariant a = aEsquerda.data(sortRole()), b = aDireita.data(sortRole());
  // Empty cells first, as the grid of the platform sorts them.
  if (!a.isValid() || !b.isValid()) return !a.isValid() && b.isValid();
  const int ta = a.metaType().id(), tb = b.metaType().id();
  if (ta == QMetaType::QString || tb == QMetaType::QString)
    return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
  if (ta == QMetaType::LongLong && tb == QMetaType::LongLong) return a.toLongLong() < b.toLongLong();
  return a.toDouble() < b.toDouble();
}

}  // namespace nDesktop
