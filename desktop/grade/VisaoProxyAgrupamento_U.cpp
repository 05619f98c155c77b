#include "VisaoProxyAgrupamento_U.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <algorithm>

#include "ModeloDataSet_U.h"

namespace nDesktop {

namespace {

// As the table sorts: empty values first, texts as the locale orders them, numbers by value.
bool Menor(const QVariant& a, const QVariant& b) {
  if (!a.isValid() || !b.isValid()) return !a.isValid() && b.isValid();
  const int ta = a.metaType().id(), tb = b.metaType().id();
  if (ta == QMetaType::QString || tb == QMetaType::QString) return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
  if (ta == QMetaType::LongLong && tb == QMetaType::LongLong) return a.toLongLong() < b.toLongLong();
  return a.toDouble() < b.toDouble();
}

const QChar kSeparadorCaminho(0x1f);

}  // namespace

TProxyAgrupamento::TProxyAgrupamento(QObject* aPai) : QAbstractProxyModel(aPai), FRaiz(std::make_unique<TNo>()) {}

TProxyAgrupamento::~TProxyAgrupamento() = default;

void TProxyAgrupamento::setSourceModel(QAbstractItemModel* aFonte) {
  beginResetModel();
  for (const auto& c : FConexoes) disconnect(c);
  FConexoes.clear();
  QAbstractProxyModel::setSourceModel(aFonte);
  if (aFonte) {
    auto ligar = [&](auto sinal, auto acao) { FConexoes << connect(aFonte, sinal, this, acao); };
    ligar(&QAbstractItemModel::modelAboutToBeReset, [this] { ComecarReinicio(); });
    ligar(&QAbstractItemModel::modelReset, [this] { TerminarReinicio(); });
    ligar(&QAbstractItemModel::layoutAboutToBeChanged, [this] { ComecarMudanca(); });
    ligar(&QAbstractItemModel::layoutChanged, [this] { TerminarMudanca(); });
    ligar(&QAbstractItemModel::rowsAboutToBeInserted, [this] { ComecarMudanca(); });
    ligar(&QAbstractItemModel::rowsInserted, [this] { TerminarMudanca(); });
    ligar(&QAbstractItemModel::rowsAboutToBeRemoved, [this] { ComecarMudanca(); });
    ligar(&QAbstractItemModel::rowsRemoved, [this] { TerminarMudanca(); });
    ligar(&QAbstractItemModel::rowsAboutToBeMoved, [this] { ComecarMudanca(); });
    ligar(&QAbstractItemModel::rowsMoved, [this] { TerminarMudanca(); });
    ligar(&QAbstractItemModel::columnsAboutToBeInserted, [this] { ComecarReinicio(); });
    ligar(&QAbstractItemModel::columnsInserted, [this] { TerminarReinicio(); });
    ligar(&QAbstractItemModel::columnsAboutToBeRemoved, [this] { ComecarReinicio(); });
    ligar(&QAbstractItemModel::columnsRemoved, [this] { TerminarReinicio(); });
    ligar(&QAbstractItemModel::dataChanged, [this](const QModelIndex& de, const QModelIndex& ate, const QList<int>& papeis) {
      DadosAlterados(de, ate, papeis);
    });
    ligar(&QAbstractItemModel::headerDataChanged, [this](Qt::Orientation o, int de, int ate) {
      if (o == Qt::Horizontal) emit headerDataChanged(o, de, ate);
    });
  }
  Construir();
  endResetModel();
}

void TProxyAgrupamento::SetAgrupamento(const QList<int>& aColunas) {
  if (aColunas == FColunas) return;
  beginResetModel();
  FColunas = aColunas;
  Construir();
  endResetModel();
}

void TProxyAgrupamento::SetOrdemGrupo(int aColuna, Qt::SortOrder aOrdem) {
  if (FOrdemGrupo.value(aColuna, Qt::AscendingOrder) == aOrdem) return;
  FOrdemGrupo[aColuna] = aOrdem;
  if (!FColunas.contains(aColuna)) return;
  ComecarMudanca();
  TerminarMudanca();
}

QString TProxyAgrupamento::TextoValor(int aLinhaFonte, int aColuna) const {
  QModelIndex i = sourceModel()->index(aLinhaFonte, aColuna);
  QVariant marca = i.data(Qt::CheckStateRole);
  if (marca.isValid()) return marca.toInt() == Qt::Checked ? QStringLiteral("Marcado") : QStringLiteral("Não marcado");
  return i.data(Qt::DisplayRole).toString();
}

void TProxyAgrupamento::Construir() {
  FFlagsFolha.clear();
  FNos.clear();
  FGrupoPorCaminho.clear();
  FRaiz = std::make_unique<TNo>();
  FPaiDaLinha.clear();
  FPosicaoDaLinha.clear();
  FTerminais.clear();
  QAbstractItemModel* fonte = sourceModel();
  if (!fonte) return;
  const int linhas = fonte->rowCount();
  const int colunas = fonte->columnCount();
  // A grouping column the table no longer has is left out.
  QList<int> validas;
  for (int c : FColunas)
    if (c >= 0 && c < colunas && !validas.contains(c)) validas << c;
  FColunas = validas;
  FPaiDaLinha.assign(static_cast<size_t>(linhas), nullptr);
  FPosicaoDaLinha.assign(static_cast<size_t>(linhas), -1);
  std::vector<int> todas(static_cast<size_t>(linhas));
  for (int i = 0; i < linhas; ++i) todas[static_cast<size_t>(i)] = i;
  ConstruirNivel(FRaiz.get(), todas, 0);
}

void TProxyAgrupamento::ConstruirNivel(TNo* aPai, const std::vector<int>& aLinhas, int aNivel) {
  if (aNivel >= FColunas.size()) {
    aPai->Terminal = true;
    aPai->Folhas = aLinhas;
    for (size_t i = 0; i < aLinhas.size(); ++i) {
      FPaiDaLinha[static_cast<size_t>(aLinhas[i])] = aPai;
      FPosicaoDaLinha[static_cast<size_t>(aLinhas[i])] = static_cast<int>(i);
    }
    FTerminais.push_back(aPai);
    return;
  }
  const int coluna = FColunas[aNivel];
  struct TBalde {
    QString Texto;
    QVariant Ordem;
    std::vector<int> Linhas;
  };
  std::vector<TBalde> baldes;
  QHash<QString, size_t> porTexto;
  // A column shows check boxes on every row or on none: asked once, not per row.
  const bool marcavel =
      !aLinhas.empty() && sourceModel()->index(aLinhas.front(), coluna).data(Qt::CheckStateRole).isValid();
  // Rows of one group mostly come together (the entries of a day): the last group is tried first.
  size_t ultimo = SIZE_MAX;
  for (int linha : aLinhas) {
    QString texto = marcavel ? TextoValor(linha, coluna) : sourceModel()->index(linha, coluna).data().toString();
    if (ultimo == SIZE_MAX || baldes[ultimo].Texto != texto) {
      auto it = porTexto.find(texto);
      if (it == porTexto.end()) {
        it = porTexto.insert(texto, baldes.size());
        baldes.push_back({texto, sourceModel()->index(linha, coluna).data(TModeloDataSet::PapelOrdem), {}});
      }
      ultimo = *it;
    }
    baldes[ultimo].Linhas.push_back(linha);
  }
  const bool decrescente = FOrdemGrupo.value(coluna, Qt::AscendingOrder) == Qt::DescendingOrder;
  std::stable_sort(baldes.begin(), baldes.end(), [&](const TBalde& a, const TBalde& b) {
    return decrescente ? Menor(b.Ordem, a.Ordem) : Menor(a.Ordem, b.Ordem);
  });
  for (TBalde& balde : baldes) {
    auto grupo = std::make_unique<TNo>();
    grupo->Pai = aPai;
    grupo->Linha = static_cast<int>(aPai->Filhos.size());
    grupo->Nivel = aNivel;
    grupo->Texto = balde.Texto;
    grupo->Caminho = (aPai == FRaiz.get() ? QString() : aPai->Caminho + kSeparadorCaminho) + balde.Texto;
    grupo->Contagem = static_cast<int>(balde.Linhas.size());
    TNo* no = grupo.get();
    aPai->Filhos.push_back(no);
    FGrupoPorCaminho.insert(no->Caminho, no);
    FNos.push_back(std::move(grupo));
    ConstruirNivel(no, balde.Linhas, aNivel + 1);
  }
}

void TProxyAgrupamento::ComecarReinicio() { beginResetModel(); }

void TProxyAgrupamento::TerminarReinicio() {
  Construir();
  endResetModel();
}

void TProxyAgrupamento::ComecarMudanca() {
  if (FMudando++ > 0) return;
  emit layoutAboutToBeChanged();
  FPersistentes = persistentIndexList();
  FGuardados.clear();
  FGuardados.reserve(static_cast<size_t>(FPersistentes.size()));
  for (const QModelIndex& p : FPersistentes) {
    TGuardado g;
    g.Coluna = p.column();
    if (TNo* no = Grupo(p)) g.Caminho = no->Caminho;
    else g.Fonte = QPersistentModelIndex(mapToSource(p));
    FGuardados.push_back(std::move(g));
  }
}

void TProxyAgrupamento::TerminarMudanca() {
  if (FMudando == 0 || --FMudando > 0) return;
  Construir();
  QModelIndexList novos;
  novos.reserve(FPersistentes.size());
  for (const TGuardado& g : FGuardados) {
    if (!g.Caminho.isEmpty() || !g.Fonte.isValid()) {
      TNo* grupo = g.Caminho.isEmpty() ? nullptr : FGrupoPorCaminho.value(g.Caminho, nullptr);
      novos << (grupo ? createIndex(grupo->Linha, g.Coluna, grupo->Pai) : QModelIndex());
    } else {
      novos << mapFromSource(g.Fonte);
    }
  }
  changePersistentIndexList(FPersistentes, novos);
  FPersistentes.clear();
  FGuardados.clear();
  emit layoutChanged();
}

void TProxyAgrupamento::DadosAlterados(const QModelIndex& aDe, const QModelIndex& aAte, const QList<int>& aPapeis) {
  if (!aDe.isValid() || !aAte.isValid() || FMudando > 0) return;
  FFlagsFolha.clear();
  for (int c : FColunas) {
    if (c >= aDe.column() && c <= aAte.column()) {
      // The row may now belong to another group.
      ComecarMudanca();
      TerminarMudanca();
      return;
    }
  }
  // Many rows at once (every row ticked): each innermost group once, whole.
  if (aAte.row() - aDe.row() >= 256) {
    for (TNo* no : FTerminais)
      if (!no->Folhas.empty())
        emit dataChanged(createIndex(0, aDe.column(), no),
                         createIndex(static_cast<int>(no->Folhas.size()) - 1, aAte.column(), no), aPapeis);
    return;
  }
  for (int linha = aDe.row(); linha <= aAte.row(); ++linha) {
    QModelIndex de = mapFromSource(sourceModel()->index(linha, aDe.column()));
    QModelIndex ate = mapFromSource(sourceModel()->index(linha, aAte.column()));
    if (de.isValid() && ate.isValid()) emit dataChanged(de, ate, aPapeis);
  }
}

TProxyAgrupamento::TNo* TProxyAgrupamento::Grupo(const QModelIndex& aIndice) const {
  if (!aIndice.isValid()) return FRaiz.get();
  auto* pai = static_cast<TNo*>(aIndice.internalPointer());
  if (!pai || pai->Terminal || aIndice.row() < 0 || static_cast<size_t>(aIndice.row()) >= pai->Filhos.size())
    return nullptr;
  return pai->Filhos[static_cast<size_t>(aIndice.row())];
}

int TProxyAgrupamento::LinhaFonte(const QModelIndex& aIndice) const {
  if (!aIndice.isValid()) return -1;
  auto* pai = static_cast<TNo*>(aIndice.internalPointer());
  if (!pai || !pai->Terminal || aIndice.row() < 0 || static_cast<size_t>(aIndice.row()) >= pai->Folhas.size())
    return -1;
  return pai->Folhas[static_cast<size_t>(aIndice.row())];
}

bool TProxyAgrupamento::EhGrupo(const QModelIndex& aIndice) const { return aIndice.isValid() && Grupo(aIndice); }

QModelIndex TProxyAgrupamento::index(int aLinha, int aColuna, const QModelIndex& aPai) const {
  if (aLinha < 0 || aColuna < 0 || aColuna >= columnCount(aPai)) return {};
  if (aPai.isValid() && aPai.column() != 0) return {};
  TNo* pai = Grupo(aPai);
  if (!pai || aLinha >= pai->QuantidadeFilhos()) return {};
  return createIndex(aLinha, aColuna, pai);
}

QModelIndex TProxyAgrupamento::parent(const QModelIndex& aFilho) const {
  if (!aFilho.isValid()) return {};
  auto* pai = static_cast<TNo*>(aFilho.internalPointer());
  if (!pai || pai == FRaiz.get()) return {};
  return createIndex(pai->Linha, 0, pai->Pai);
}

int TProxyAgrupamento::rowCount(const QModelIndex& aPai) const {
  if (aPai.isValid() && aPai.column() != 0) return 0;
  TNo* no = Grupo(aPai);
  return no ? no->QuantidadeFilhos() : 0;
}

int TProxyAgrupamento::columnCount(const QModelIndex&) const { return sourceModel() ? sourceModel()->columnCount() : 0; }

bool TProxyAgrupamento::hasChildren(const QModelIndex& aPai) const { return rowCount(aPai) > 0; }

QModelIndex TProxyAgrupamento::sibling(int aLinha, int aColuna, const QModelIndex& aIndice) const {
  return aIndice.isValid() ? index(aLinha, aColuna, aIndice.parent()) : QModelIndex();
}

QVariant TProxyAgrupamento::data(const QModelIndex& aIndice, int aPapel) const {
  if (!aIndice.isValid()) return {};
  if (const int linha = LinhaFonte(aIndice); linha >= 0) {
    if (aPapel == PapelGrupo) return false;
    return sourceModel()->index(linha, aIndice.column()).data(aPapel);
  }
  TNo* no = Grupo(aIndice);
  if (!no) return {};
  switch (aPapel) {
    case Qt::DisplayRole: {
      // Every cell of a group row carries its text: the view spans whichever comes first.
      QString titulo = sourceModel()->headerData(FColunas[no->Nivel], Qt::Horizontal).toString();
      QString contagem = no->Contagem == 1 ? QStringLiteral("1 registro") : QStringLiteral("%1 registros").arg(no->Contagem);
      QString valor = no->Texto.isEmpty() ? QStringLiteral("(vazio)") : no->Texto;
      return QStringLiteral("%1: %2 (%3)").arg(titulo, valor, contagem);
    }
    case Qt::FontRole: {
      QFont negrito;
      negrito.setBold(true);
      return negrito;
    }
    case Qt::BackgroundRole: return QBrush(no->Nivel == 0 ? QColor(0xe4, 0xe9, 0xf0) : QColor(0xee, 0xf1, 0xf5));
    case Qt::ForegroundRole: return QBrush(QColor(0x1f, 0x2d, 0x3d));
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case PapelGrupo: return true;
    case PapelCaminho: return no->Caminho;
    case PapelContagem: return no->Contagem;
    default: return {};
  }
}

QVariant TProxyAgrupamento::headerData(int aSecao, Qt::Orientation aOrientacao, int aPapel) const {
  if (!sourceModel() || aOrientacao != Qt::Horizontal) return {};
  return sourceModel()->headerData(aSecao, aOrientacao, aPapel);
}

Qt::ItemFlags TProxyAgrupamento::flags(const QModelIndex& aIndice) const {
  if (!aIndice.isValid()) return Qt::NoItemFlags;
  if (LinhaFonte(aIndice) >= 0) {
    // The tree's layout asks every leaf: a column's leaves share their flags, as the dataset
    // model gives them, so the source is asked once per column until the table changes.
    const auto c = static_cast<size_t>(aIndice.column());
    if (c >= FFlagsFolha.size()) FFlagsFolha.resize(c + 1);
    if (!FFlagsFolha[c]) FFlagsFolha[c] = sourceModel()->flags(mapToSource(aIndice));
    return *FFlagsFolha[c];
  }
  return Grupo(aIndice) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QModelIndex TProxyAgrupamento::mapToSource(const QModelIndex& aIndice) const {
  const int linha = LinhaFonte(aIndice);
  if (linha < 0 || !sourceModel()) return {};
  return sourceModel()->index(linha, aIndice.column());
}

QModelIndex TProxyAgrupamento::mapFromSource(const QModelIndex& aIndiceFonte) const {
  if (!aIndiceFonte.isValid() || aIndiceFonte.model() != sourceModel()) return {};
  const auto linha = static_cast<size_t>(aIndiceFonte.row());
  if (linha >= FPaiDaLinha.size() || !FPaiDaLinha[linha]) return {};
  return createIndex(FPosicaoDaLinha[linha], aIndiceFonte.column(), FPaiDaLinha[linha]);
}

void TProxyAgrupamento::sort(int aColuna, Qt::SortOrder aOrdem) {
  if (!sourceModel()) return;
  if (FColunas.contains(aColuna) && FOrdemGrupo.value(aColuna, Qt::AscendingOrder) != aOrdem) {
    ComecarMudanca();
    FOrdemGrupo[aColuna] = aOrdem;
    sourceModel()->sort(aColuna, aOrdem);
    TerminarMudanca();
    return;
  }
  sourceModel()->sort(aColuna, aOrdem);
}

}  // namespace nDesktop
