#include "ModeloDataSet_U.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <algorithm>
#include <cstring>
#include <numeric>
#include <string_view>
#include <thread>

#include "Exceptions_U.h"

using namespace nFramework;

namespace nDesktop {

namespace {

bool Numerico(TFieldType t) {
  return IsIntegerType(t) || t == TFieldType::ftFloat || t == TFieldType::ftCurrency;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A stable sort of many values (a million texts compared as the locale orders them) in parts on
// a few threads, then merged: each part's sort and each merge is stable, so the whole is.
template <class TMenor>
void OrdenarEstavel(std::vector<uint32_t>& aValores, const TMenor& aMenor) {
  const size_t partes = aValores.size() < 100000 ? 1 : std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
  if (partes == 1) {
    std::stable_sort(aValores.begin(), aValores.end(), aMenor);
    return;
  }
  std::vector<size_t> limites;
  for (size_t i = 0; i <= partes; ++i) limites.push_back(aValores.size() * i / partes);
  auto de = [&](size_t i) { return aValores.begin() + static_cast<std::ptrdiff_t>(limites[std::min(i, partes)]); };
  {
    std::vector<std::jthread> linhas;
    for (size_t i = 0; i < partes; ++i) linhas.emplace_back([&, i] { std::stable_sort(de(i), de(i + 1), aMenor); });
  }
  for (size_t largura = 1; largura < partes; largura *= 2)
    for (size_t i = 0; i + largura < partes; i += 2 * largura) std::inplace_merge(de(i), de(i + largura), de(i + 2 * largura), aMenor);
}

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
  ++FGeracao;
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

int TModeloDataSet::MarcarLinhas(size_t aQuantas, const std::function<int(size_t)>& aLinha, TMarcacao aMarcacao) {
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
  for (size_t k = 0; k < aQuantas; ++k) {
    const int linha = aLinha(k);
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
  ++FGeracao;
}

bool TModeloDataSet::ValoresDistintos(int aColuna, size_t aQuantas, const std::function<int(size_t)>& aLinha,
                                      TValores& aValores) const {
  const TField* campo = Campo(aColuna);
  if (FCongelado || !campo || campo->IsLookup() || campo->DataType() == TFieldType::ftUnknown) return false;
  const TFieldType tipo = campo->DataType();
  const bool texto = IsTextType(tipo);
  aValores = TValores();
  aValores.DaLinha.assign(aQuantas, 0);
  aValores.Inicio.push_back(0);
  // Each value's bytes in one arena, found through an open-addressed table: a column of a
  // million distinct texts makes no node per value.
  std::vector<uint32_t> tabela(1024, UINT32_MAX);
  std::vector<size_t> hashes;
  auto novo = [&](int linha, std::string_view aBytes, size_t aHash) {
    aValores.Exemplo.push_back(linha);
    aValores.Bytes.append(aBytes);
    aValores.Inicio.push_back(aValores.Bytes.size());
    hashes.push_back(aHash);
    return static_cast<uint32_t>(aValores.Exemplo.size() - 1);
  };
  // Rows of one value mostly come together (the entries of a day): the last value is tried first.
  uint32_t ultimo = UINT32_MAX;
  for (size_t i = 0; i < aQuantas; ++i) {
    const int linha = aLinha(i);
    TClientDataSet::TLeituraMarcador leitura(FDataSet, Marcador(linha));
    if (!leitura.Valida() || campo->IsNull()) {
      uint32_t& e = leitura.Valida() ? aValores.Nulo : aValores.SemLinha;
      if (e == UINT32_MAX) e = novo(linha, {}, 0);
      aValores.DaLinha[i] = e;
      ultimo = UINT32_MAX;
      continue;
    }
    uint64_t numero = 0;
    std::string_view chave;
    if (texto) {
      chave = campo->AsStringView();
    } else {
      if (IsIntegerType(tipo)) numero = static_cast<uint64_t>(campo->AsLargeInt());
      else if (tipo == TFieldType::ftBoolean) numero = campo->AsBoolean();
      else {
        const double d = campo->AsFloat();
        std::memcpy(&numero, &d, sizeof d);
      }
      chave = std::string_view(reinterpret_cast<const char*>(&numero), sizeof numero);
    }
    if (ultimo != UINT32_MAX && aValores.BytesDe(ultimo) == chave) {
      aValores.DaLinha[i] = ultimo;
      continue;
    }
    const size_t h = std::hash<std::string_view>()(chave);
    size_t mascara = tabela.size() - 1, pos = h & mascara;
    while (tabela[pos] != UINT32_MAX && !(hashes[tabela[pos]] == h && aValores.BytesDe(tabela[pos]) == chave))
      pos = (pos + 1) & mascara;
    uint32_t v = tabela[pos];
    if (v == UINT32_MAX) {
      v = tabela[pos] = novo(linha, chave, h);
      if (hashes.size() * 2 > tabela.size()) {
        tabela.assign(tabela.size() * 2, UINT32_MAX);
        mascara = tabela.size() - 1;
        for (uint32_t w = 0; w < hashes.size(); ++w) {
          if (w == aValores.SemLinha || w == aValores.Nulo) continue;
          size_t p = hashes[w] & mascara;
          while (tabela[p] != UINT32_MAX) p = (p + 1) & mascara;
          tabela[p] = w;
        }
      }
    }
    aValores.DaLinha[i] = ultimo = v;
  }
  return true;
}

bool TModeloDataSet::MostraGuardado(int aColuna) const {
  const TField* campo = Campo(aColuna);
  if (!campo || campo == FGrade.Marca() || campo->IsLookup() || !campo->ValueList.empty()) return false;
  const TFieldType tipo = campo->DataType();
  return IsTextType(tipo) || (IsIntegerType(tipo) && campo->DisplayFormat.empty());
}

bool TModeloDataSet::TextosGuardados(int aColuna, const std::function<void(int, std::string_view)>& aTexto) const {
  if (FCongelado || !MostraGuardado(aColuna)) return false;
  const TField* campo = Campo(aColuna);
  for (size_t i = 0; i < FLinhas; ++i) {
    TClientDataSet::TLeituraMarcador leitura(FDataSet, MarcadorDe(static_cast<int>(i)));
    aTexto(static_cast<int>(i), leitura.Valida() ? campo->AsStringView() : std::string_view());
  }
  return true;
}

bool TModeloDataSet::OrdemMenor(const QVariant& a, const QVariant& b) {
  // Empty cells first, as the grid of the platform sorts them.
  if (!a.isValid() || !b.isValid()) return !a.isValid() && b.isValid();
  const int ta = a.metaType().id(), tb = b.metaType().id();
  if (ta == QMetaType::QString || tb == QMetaType::QString) return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
  if (ta == QMetaType::LongLong && tb == QMetaType::LongLong) return a.toLongLong() < b.toLongLong();
  return a.toDouble() < b.toDouble();
}

void TModeloDataSet::Descongelar() {
  FCongelado = false;
  FCongeladas.clear();
}

QModelIndex TModeloDataSet::index(int aLinha, int aColuna, const QModelIndex& aPai) const {
  // Asked twice a comparison while a proxy sorts millions of rows: no virtual call to count.
  if (aPai.isValid() || aLinha < 0 || aColuna < 0 || static_cast<size_t>(aLinha) >= FLinhas ||
      static_cast<size_t>(aColuna) >= FColunas.size())
    return {};
  return createIndex(aLinha, aColuna);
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

void TProxyPesquisa::setSourceModel(QAbstractItemModel* aFonte) {
  for (const auto& c : FConexoes) disconnect(c);
  FConexoes.clear();
  Esquecer();
  FModelo = qobject_cast<TModeloDataSet*>(aFonte);
  // Connected before the base class's own: a row is known changed before it is filtered and
  // sorted again.
  if (aFonte) {
    FConexoes << connect(aFonte, &QAbstractItemModel::dataChanged, this, &TProxyPesquisa::Alterados);
    auto esquecer = [this] { Esquecer(); };
    FConexoes << connect(aFonte, &QAbstractItemModel::modelAboutToBeReset, this, esquecer);
    FConexoes << connect(aFonte, &QAbstractItemModel::layoutAboutToBeChanged, this, esquecer);
    FConexoes << connect(aFonte, &QAbstractItemModel::rowsAboutToBeInserted, this, esquecer);
    FConexoes << connect(aFonte, &QAbstractItemModel::rowsAboutToBeRemoved, this, esquecer);
    FConexoes << connect(aFonte, &QAbstractItemModel::rowsAboutToBeMoved, this, esquecer);
  }
  QSortFilterProxyModel::setSourceModel(aFonte);
}

void TProxyPesquisa::Esquecer() {
  FTemAceitas = false;
  FColunaPostos = -1;
  std::vector<bool>().swap(FAceitas);
  std::vector<uint32_t>().swap(FPostos);
  FAlteradasPesquisa.clear();
  FAlteradasOrdem.clear();
}

void TProxyPesquisa::Alterados(const QModelIndex& aDe, const QModelIndex& aAte, const QList<int>& aPapeis) {
  if (aDe.parent().isValid()) return;
  const bool texto = aPapeis.isEmpty() || aPapeis.contains(Qt::DisplayRole) || aPapeis.contains(Qt::EditRole);
  const bool ordem = FColunaPostos >= aDe.column() && FColunaPostos <= aAte.column() &&
                     (aPapeis.isEmpty() || aPapeis.contains(sortRole()));
  // A few rows are read again one by one; more, and the whole table is worked out again.
  const bool poucas = aAte.row() - aDe.row() < 256;
  if (texto && FTemAceitas) {
    if (!poucas) FTemAceitas = false;
    else for (int r = aDe.row(); r <= aAte.row(); ++r) FAlteradasPesquisa.insert(r);
  }
  if (ordem) {
    if (!poucas) FColunaPostos = -1;
    else for (int r = aDe.row(); r <= aAte.row(); ++r) FAlteradasOrdem.insert(r);
  }
}

TModeloDataSet* TProxyPesquisa::Modelo() const {
  return FModelo && !FModelo->Congelado() ? FModelo : nullptr;
}

QString TProxyPesquisa::Normalizar(const QString& aTexto) {
  QString decomposto = aTexto.normalized(QString::NormalizationForm_D);
  QString r;
  r.reserve(decomposto.size());
  for (QChar c : decomposto)
    if (c.category() != QChar::Mark_NonSpacing) r.append(c);
  return r.toCaseFolded();
}

bool TProxyPesquisa::NormalizarUtf8(std::string_view aTexto, std::string& aSaida) {
  // Latin-1's letters after "À": the base letter an accented one drops to, '=' for a letter
  // with no accent to drop (kept, in lower case), '?' for what Normalizar must do itself.
  static constexpr char kLatinas[] =
      "aaaaaa=ceeeeiiii=nooooo==uuuuy=?"
      "aaaaaa=ceeeeiiii=nooooo==uuuuy=y";
  aSaida.clear();
  for (size_t i = 0; i < aTexto.size(); ++i) {
    const auto c = static_cast<unsigned char>(aTexto[i]);
    if (c < 0x80) {
      aSaida.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : static_cast<char>(c));
      continue;
    }
    if (c != 0xC3 || i + 1 >= aTexto.size()) return false;
    const auto d = static_cast<unsigned char>(aTexto[++i]);
    if (d < 0x80 || d > 0xBF) return false;
    const char base = kLatinas[d - 0x80];
    if (base == '?') return false;
    if (base != '=') {
      aSaida.push_back(base);
      continue;
    }
    // Æ Ð Ø Þ fold to æ ð ø þ; × and the lower-case ones stay.
    const bool maiuscula = d == 0x86 || d == 0x90 || d == 0x98 || d == 0x9E;
    aSaida.push_back(static_cast<char>(0xC3));
    aSaida.push_back(static_cast<char>(maiuscula ? d + 0x20 : d));
  }
  return true;
}

void TProxyPesquisa::SetPesquisa(const QString& aTexto) {
  QStringList palavras = Normalizar(aTexto).split(QChar(' '), Qt::SkipEmptyParts);
  if (palavras == FPalavras) return;
  FPalavras = palavras;
  FTemAceitas = false;
  FAlteradasPesquisa.clear();
  // One layout change: invalidateFilter() takes rows out and puts them back a run at a time,
  // moving the whole mapping each time (minutes over millions of rows).
  QAbstractItemModel* fonte = sourceModel();
  if (fonte && sortColumn() >= 0) {
    const int total = fonte->rowCount(), mostradas = rowCount();
    FAnterior.resize(static_cast<size_t>(total));
    for (int r = 0; r < total; ++r) FAnterior[static_cast<size_t>(r)] = static_cast<uint32_t>(total + r);
    for (int i = 0; i < mostradas; ++i) FAnterior[static_cast<size_t>(mapToSource(index(i, 0)).row())] = static_cast<uint32_t>(i);
  }
  invalidate();
  rowCount();  // laid out now, while the places before are known
  std::vector<uint32_t>().swap(FAnterior);
}

quint64 TProxyPesquisa::PalavrasEm(const QString& aTexto) const {
  // A text in ASCII has no accents to drop: lower case is all its normal form takes.
  bool ascii = true;
  for (QChar c : aTexto)
    if (c.unicode() >= 0x80) {
      ascii = false;
      break;
    }
  const QString normal = ascii ? aTexto.toLower() : Normalizar(aTexto);
  quint64 r = 0;
  for (qsizetype p = 0; p < FPalavras.size(); ++p)
    if (normal.contains(FPalavras[p])) r |= quint64(1) << p;
  return r;
}

bool TProxyPesquisa::AceitaLendo(int aLinha) const {
  QAbstractItemModel* m = sourceModel();
  QString linha;
  for (int c = 0; c < m->columnCount(); ++c) linha += Normalizar(m->index(aLinha, c).data().toString()) + '\n';
  for (const QString& p : FPalavras)
    if (!linha.contains(p)) return false;
  return true;
}

void TProxyPesquisa::FazerAceitas() const {
  TModeloDataSet& m = *Modelo();
  const auto linhas = static_cast<size_t>(m.rowCount());
  FAceitas.assign(linhas, false);
  FTemAceitas = true;
  FGeracaoAceitas = m.Geracao();
  bool porColuna = FPalavras.size() <= 64;
  for (const QString& p : FPalavras) porColuna = porColuna && !p.contains(QChar('\n'));
  if (!porColuna) {
    // A word across the line that joins the columns: the row's text as a whole.
    for (size_t i = 0; i < linhas; ++i) FAceitas[i] = AceitaLendo(static_cast<int>(i));
    return;
  }
  // Each word is looked for in each column's text: the value's once, over the rows of a value.
  const quint64 todas = FPalavras.size() == 64 ? ~quint64(0) : (quint64(1) << FPalavras.size()) - 1;
  std::vector<quint64> achadas(linhas, 0);
  TModeloDataSet::TValores valores;
  std::vector<std::string> palavras;
  for (const QString& p : FPalavras) palavras.push_back(p.toStdString());
  std::string normal;
  for (int c = 0; c < m.columnCount(); ++c) {
    if (m.ColunaMarcavel(c)) continue;  // a check box, no text
    // A column that shows its stored values as they read is searched in them, row by row.
    auto procurar = [&](int i, std::string_view texto) {
      quint64& a = achadas[static_cast<size_t>(i)];
      if (a == todas || texto.empty()) return;
      if (!NormalizarUtf8(texto, normal)) {
        a |= PalavrasEm(QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size())));
        return;
      }
      for (size_t p = 0; p < palavras.size(); ++p)
        if (!(a >> p & 1) && normal.find(palavras[p]) != std::string::npos) a |= quint64(1) << p;
    };
    if (m.TextosGuardados(c, procurar)) continue;
    if (m.ValoresDistintos(c, linhas, [](size_t i) { return static_cast<int>(i); }, valores)) {
      std::vector<quint64> nele(valores.Exemplo.size());
      for (size_t v = 0; v < nele.size(); ++v) nele[v] = PalavrasEm(m.index(valores.Exemplo[v], c).data().toString());
      for (size_t i = 0; i < linhas; ++i) achadas[i] |= nele[valores.DaLinha[i]];
    } else {
      for (size_t i = 0; i < linhas; ++i)
        if (achadas[i] != todas) achadas[i] |= PalavrasEm(m.index(static_cast<int>(i), c).data().toString());
    }
  }
  for (size_t i = 0; i < linhas; ++i) FAceitas[i] = achadas[i] == todas;
}

bool TProxyPesquisa::filterAcceptsRow(int aLinha, const QModelIndex& aPai) const {
  if (FPalavras.isEmpty()) return true;
  if (Modelo() && !aPai.isValid()) {
    if (!FTemAceitas || FGeracaoAceitas != FModelo->Geracao()) FazerAceitas();
    if (static_cast<size_t>(aLinha) < FAceitas.size() && !FAlteradasPesquisa.contains(aLinha))
      return FAceitas[static_cast<size_t>(aLinha)];
  }
  return AceitaLendo(aLinha);
}

void TProxyPesquisa::FazerPostos(int aColuna) const {
  TModeloDataSet& m = *Modelo();
  const auto linhas = static_cast<size_t>(m.rowCount());
  FColunaPostos = aColuna;
  FGeracaoPostos = m.Geracao();
  TModeloDataSet::TValores valores;
  std::vector<uint32_t>& valor = valores.DaLinha;
  std::vector<QVariant> ordens;
  // A column of texts shown as stored sorts by them: compared from one arena of UTF-16, not a
  // variant and a string for each of a million values.
  std::u16string textos;
  std::vector<size_t> inicios;
  const bool guardados = m.MostraGuardado(aColuna) && IsTextType(m.Campo(aColuna)->DataType());
  size_t quantos = 0;  // values
  std::vector<uint32_t> ordem;  // the values that are not empty
  if (m.ValoresDistintos(aColuna, linhas, [](size_t i) { return static_cast<int>(i); }, valores)) {
    quantos = valores.Exemplo.size();
    if (guardados) {
      std::vector<int>().swap(valores.Exemplo);
      textos.reserve(valores.Bytes.size());  // never more UTF-16 units than UTF-8 bytes
      inicios.reserve(quantos + 1);
      inicios.push_back(0);
      ordem.reserve(quantos);
      for (uint32_t v = 0; v < quantos; ++v) {
        if (v != valores.Nulo && v != valores.SemLinha) {
          const std::string_view b = valores.BytesDe(v);
          const QString t = QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size()));
          textos.append(reinterpret_cast<const char16_t*>(t.utf16()), static_cast<size_t>(t.size()));
          ordem.push_back(v);
        }
        inicios.push_back(textos.size());
      }
      std::string().swap(valores.Bytes);
      std::vector<size_t>().swap(valores.Inicio);
    } else {
      ordens.resize(quantos);
      for (size_t v = 0; v < quantos; ++v) ordens[v] = m.index(valores.Exemplo[v], aColuna).data(sortRole());
    }
  } else {
    quantos = linhas;
    valor.resize(linhas);
    std::iota(valor.begin(), valor.end(), 0);
    ordens.resize(linhas);
    for (size_t i = 0; i < linhas; ++i) ordens[i] = m.index(static_cast<int>(i), aColuna).data(sortRole());
  }
  // Each value's rank among the column's values, values that sort alike sharing one; empty
  // values first. A column's values are all texts, all integers or all numbers: compared as
  // such, as OrdemMenor would, not as variants.
  ordem.reserve(ordens.size());
  int tipo = QMetaType::UnknownType;
  bool mistos = false;
  for (uint32_t v = 0; v < ordens.size(); ++v) {
    if (!ordens[v].isValid()) continue;
    ordem.push_back(v);
    const int t = ordens[v].metaType().id();
    mistos = mistos || (tipo != QMetaType::UnknownType && t != tipo);
    tipo = t;
  }
  const auto vazias = static_cast<uint32_t>(quantos - ordem.size());
  auto postos = [&](auto&& aMenor) {
    OrdenarEstavel(ordem, aMenor);
    std::vector<uint32_t> posto(quantos, 0);  // empty values: rank 0
    uint32_t p = vazias > 0 ? 1 : 0;
    for (size_t k = 0; k < ordem.size(); ++k) {
      if (k > 0 && aMenor(ordem[k - 1], ordem[k])) ++p;
      posto[ordem[k]] = p;
    }
    return posto;
  };
  std::vector<uint32_t> posto;
  if (guardados && !inicios.empty()) {
    auto texto = [&](uint32_t v) { return QStringView(textos.data() + inicios[v], static_cast<qsizetype>(inicios[v + 1] - inicios[v])); };
    posto = postos([&](uint32_t a, uint32_t b) { return QString::localeAwareCompare(texto(a), texto(b)) < 0; });
  } else if (mistos) {
    posto = postos([&](uint32_t a, uint32_t b) { return TModeloDataSet::OrdemMenor(ordens[a], ordens[b]); });
  } else if (tipo == QMetaType::QString) {
    std::vector<QString> vistos(ordens.size());
    for (uint32_t v : ordem) vistos[v] = ordens[v].toString();
    posto = postos([&](uint32_t a, uint32_t b) { return QString::localeAwareCompare(vistos[a], vistos[b]) < 0; });
  } else if (tipo == QMetaType::LongLong) {
    std::vector<qlonglong> numeros(ordens.size());
    for (uint32_t v : ordem) numeros[v] = ordens[v].toLongLong();
    posto = postos([&](uint32_t a, uint32_t b) { return numeros[a] < numeros[b]; });
  } else {
    std::vector<double> numeros(ordens.size());
    for (uint32_t v : ordem) numeros[v] = ordens[v].toDouble();
    posto = postos([&](uint32_t a, uint32_t b) { return numeros[a] < numeros[b]; });
  }
  FPostos.resize(linhas);
  for (size_t i = 0; i < linhas; ++i) FPostos[i] = posto[valor[i]];
  FAlteradasOrdem.clear();
}

bool TProxyPesquisa::lessThan(const QModelIndex& aEsquerda, const QModelIndex& aDireita) const {
  const int a = aEsquerda.row(), b = aDireita.row(), c = aEsquerda.column();
  int comparacao = 0;
  // A dataset's model is a flat table: its cells have no parent.
  if (Modelo() && c == aDireita.column() && sortRole() == TModeloDataSet::PapelOrdem) {
    if (FColunaPostos != c || FGeracaoPostos != FModelo->Geracao()) FazerPostos(c);
    if (static_cast<size_t>(std::max(a, b)) < FPostos.size() &&
        (FAlteradasOrdem.isEmpty() || (!FAlteradasOrdem.contains(a) && !FAlteradasOrdem.contains(b)))) {
      const uint32_t x = FPostos[static_cast<size_t>(a)], y = FPostos[static_cast<size_t>(b)];
      comparacao = x < y ? -1 : x > y ? 1 : 0;
    }
  }
  if (comparacao == 0 && (FPostos.empty() || FColunaPostos != c)) {
    const QVariant x = aEsquerda.data(sortRole()), y = aDireita.data(sortRole());
    comparacao = TModeloDataSet::OrdemMenor(x, y) ? -1 : TModeloDataSet::OrdemMenor(y, x) ? 1 : 0;
  }
  if (comparacao != 0) return comparacao < 0;
  if (FAnterior.empty() || static_cast<size_t>(std::max(a, b)) >= FAnterior.size()) return false;
  // Descending, the base class asks whether b < a: the earlier place still comes first.
  const uint32_t x = FAnterior[static_cast<size_t>(a)], y = FAnterior[static_cast<size_t>(b)];
  return sortOrder() == Qt::DescendingOrder ? x > y : x < y;
}

}  // namespace nDesktop

namespace nDesktop {

TProxyPesquisaGrade::TProxyPesquisaGrade(QObject* aPai) : QAbstractProxyModel(aPai), FPesquisa(new TProxyPesquisa(this)) {}

void TProxyPesquisaGrade::setSourceModel(QAbstractItemModel* aFonte) {
  beginResetModel();
  for (const auto& c : FConexoes) disconnect(c);
  FConexoes.clear();
  FAtiva = false;
  FPesquisa->setSourceModel(nullptr);
  FPesquisa->SetPesquisa({});
  FPesquisa->sort(-1);
  QAbstractProxyModel::setSourceModel(aFonte);
  if (aFonte) Ligar(aFonte);
  endResetModel();
}

QAbstractItemModel* TProxyPesquisaGrade::Linhas() const { return FAtiva ? FPesquisa : sourceModel(); }

void TProxyPesquisaGrade::Ligar(QAbstractItemModel* aLinhas) {
  auto ligar = [&](auto sinal, auto acao) { FConexoes << connect(aLinhas, sinal, this, acao); };
  // The rows given are this model's rows, of the same numbers: each change is said again as it came.
  ligar(&QAbstractItemModel::dataChanged, [this](const QModelIndex& de, const QModelIndex& ate, const QList<int>& papeis) {
    if (de.parent().isValid()) return;
    emit dataChanged(createIndex(de.row(), de.column()), createIndex(ate.row(), ate.column()), papeis);
  });
  ligar(&QAbstractItemModel::headerDataChanged, [this](Qt::Orientation o, int de, int ate) { emit headerDataChanged(o, de, ate); });
  ligar(&QAbstractItemModel::rowsAboutToBeInserted, [this](const QModelIndex&, int de, int ate) { beginInsertRows({}, de, ate); });
  ligar(&QAbstractItemModel::rowsInserted, [this] { endInsertRows(); });
  ligar(&QAbstractItemModel::rowsAboutToBeRemoved, [this](const QModelIndex&, int de, int ate) { beginRemoveRows({}, de, ate); });
  ligar(&QAbstractItemModel::rowsRemoved, [this] { endRemoveRows(); });
  ligar(&QAbstractItemModel::rowsAboutToBeMoved, [this](const QModelIndex&, int de, int ate, const QModelIndex&, int para) {
    beginMoveRows({}, de, ate, {}, para);
  });
  ligar(&QAbstractItemModel::rowsMoved, [this] { endMoveRows(); });
  ligar(&QAbstractItemModel::columnsAboutToBeInserted, [this](const QModelIndex&, int de, int ate) { beginInsertColumns({}, de, ate); });
  ligar(&QAbstractItemModel::columnsInserted, [this] { endInsertColumns(); });
  ligar(&QAbstractItemModel::columnsAboutToBeRemoved, [this](const QModelIndex&, int de, int ate) { beginRemoveColumns({}, de, ate); });
  ligar(&QAbstractItemModel::columnsRemoved, [this] { endRemoveColumns(); });
  ligar(&QAbstractItemModel::columnsAboutToBeMoved, [this](const QModelIndex&, int de, int ate, const QModelIndex&, int para) {
    beginMoveColumns({}, de, ate, {}, para);
  });
  ligar(&QAbstractItemModel::columnsMoved, [this] { endMoveColumns(); });
  ligar(&QAbstractItemModel::modelAboutToBeReset, [this] { beginResetModel(); });
  ligar(&QAbstractItemModel::modelReset, [this] { endResetModel(); });
  ligar(&QAbstractItemModel::layoutAboutToBeChanged,
        [this](const QList<QPersistentModelIndex>& pais, QAbstractItemModel::LayoutChangeHint dica) { ComecarMudanca(pais, dica); });
  ligar(&QAbstractItemModel::layoutChanged,
        [this](const QList<QPersistentModelIndex>& pais, QAbstractItemModel::LayoutChangeHint dica) { TerminarMudanca(pais, dica); });
}

void TProxyPesquisaGrade::ComecarMudanca(const QList<QPersistentModelIndex>& aPais, QAbstractItemModel::LayoutChangeHint aDica) {
  if (!aPais.isEmpty()) return;  // a flat table's rows have no parent
  emit layoutAboutToBeChanged({}, aDica);
  FPersistentes = persistentIndexList();
  FGuardados.clear();
  QAbstractItemModel* linhas = Linhas();
  for (const QModelIndex& p : std::as_const(FPersistentes)) FGuardados << QPersistentModelIndex(linhas->index(p.row(), p.column()));
}

void TProxyPesquisaGrade::TerminarMudanca(const QList<QPersistentModelIndex>& aPais, QAbstractItemModel::LayoutChangeHint aDica) {
  if (!aPais.isEmpty()) return;
  QModelIndexList novos;
  for (const QPersistentModelIndex& g : std::as_const(FGuardados)) novos << (g.isValid() ? createIndex(g.row(), g.column()) : QModelIndex());
  changePersistentIndexList(FPersistentes, novos);
  FPersistentes.clear();
  FGuardados.clear();
  emit layoutChanged({}, aDica);
}

void TProxyPesquisaGrade::Trocar(bool aAtiva, const std::function<void()>& aAjuste) {
  emit layoutAboutToBeChanged();
  const QModelIndexList persistentes = persistentIndexList();
  QList<QPersistentModelIndex> fontes;
  for (const QModelIndex& p : persistentes) fontes << QPersistentModelIndex(mapToSource(p));
  for (const auto& c : FConexoes) disconnect(c);
  FConexoes.clear();
  if (aAtiva) {
    FPesquisa->setSourceModel(sourceModel());
    aAjuste();
  } else {
    // Taken away first: what the search then clears is not laid out over the rows again.
    FPesquisa->setSourceModel(nullptr);
    aAjuste();
  }
  FAtiva = aAtiva;
  Ligar(Linhas());
  QModelIndexList novos;
  for (const QPersistentModelIndex& f : std::as_const(fontes)) novos << mapFromSource(f);
  changePersistentIndexList(persistentes, novos);
  emit layoutChanged();
}

void TProxyPesquisaGrade::SetPesquisa(const QString& aTexto) {
  const bool pesquisa = !TProxyPesquisa::Normalizar(aTexto).split(QChar(' '), Qt::SkipEmptyParts).isEmpty();
  if (!sourceModel()) return;
  if (!FAtiva) {
    if (pesquisa) Trocar(true, [&] { FPesquisa->SetPesquisa(aTexto); });
  } else if (!pesquisa && FPesquisa->sortColumn() < 0) {
    Trocar(false, [&] { FPesquisa->SetPesquisa({}); });
  } else {
    FPesquisa->SetPesquisa(aTexto);
  }
}

void TProxyPesquisaGrade::sort(int aColuna, Qt::SortOrder aOrdem) {
  if (!sourceModel()) return;
  if (!FAtiva) {
    if (aColuna >= 0) Trocar(true, [&] { FPesquisa->sort(aColuna, aOrdem); });
    return;
  }
  FPesquisa->sort(aColuna, aOrdem);
  if (FPesquisa->Identidade()) Trocar(false, [] {});
}

QModelIndex TProxyPesquisaGrade::index(int aLinha, int aColuna, const QModelIndex& aPai) const {
  if (aPai.isValid() || aLinha < 0 || aColuna < 0 || aLinha >= rowCount() || aColuna >= columnCount()) return {};
  return createIndex(aLinha, aColuna);
}

QModelIndex TProxyPesquisaGrade::parent(const QModelIndex&) const { return {}; }

QModelIndex TProxyPesquisaGrade::sibling(int aLinha, int aColuna, const QModelIndex&) const { return index(aLinha, aColuna); }

int TProxyPesquisaGrade::rowCount(const QModelIndex& aPai) const {
  QAbstractItemModel* linhas = Linhas();
  return aPai.isValid() || !linhas ? 0 : linhas->rowCount();
}

int TProxyPesquisaGrade::columnCount(const QModelIndex& aPai) const {
  return aPai.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

bool TProxyPesquisaGrade::hasChildren(const QModelIndex& aPai) const { return !aPai.isValid() && rowCount() > 0; }

QVariant TProxyPesquisaGrade::headerData(int aSecao, Qt::Orientation aOrientacao, int aPapel) const {
  if (!sourceModel()) return {};
  if (aOrientacao == Qt::Horizontal) return sourceModel()->headerData(aSecao, aOrientacao, aPapel);
  return QAbstractProxyModel::headerData(aSecao, aOrientacao, aPapel);
}

QModelIndex TProxyPesquisaGrade::mapToSource(const QModelIndex& aIndice) const {
  if (!aIndice.isValid() || aIndice.model() != this || !sourceModel()) return {};
  if (!FAtiva) return sourceModel()->index(aIndice.row(), aIndice.column());
  return FPesquisa->mapToSource(FPesquisa->index(aIndice.row(), aIndice.column()));
}

QModelIndex TProxyPesquisaGrade::mapFromSource(const QModelIndex& aIndiceFonte) const {
  if (!aIndiceFonte.isValid() || aIndiceFonte.model() != sourceModel()) return {};
  const QModelIndex i = FAtiva ? FPesquisa->mapFromSource(aIndiceFonte) : aIndiceFonte;
  return i.isValid() ? createIndex(i.row(), i.column()) : QModelIndex();
}

}  // namespace nDesktop
