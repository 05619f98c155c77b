#include "VisaoProxyAgrupamento_U.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QLocale>
#include <algorithm>
#include <cstring>
#include <deque>
#include <numeric>
#include <string_view>
#include <unordered_map>

#include "ModeloDataSet_U.h"

using namespace nFramework;

namespace nDesktop {

namespace {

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
  // Levels added inside the current ones split its innermost groups: the outer levels, up to
  // date with the source, are not read again.
  const int colunas = FQuantidadeColunas;
  bool acrescentar = FAtual && FMudando == 0 && aColunas.size() > FColunas.size() &&
                     std::equal(FColunas.begin(), FColunas.end(), aColunas.begin()) &&
                     FRaiz->Contagem == sourceModel()->rowCount();
  for (qsizetype i = FColunas.size(); acrescentar && i < aColunas.size(); ++i)
    acrescentar = aColunas[i] >= 0 && aColunas[i] < colunas && aColunas.indexOf(aColunas[i]) == i;
  const int nivel = static_cast<int>(FColunas.size());
  FColunas = aColunas;
  if (acrescentar) AcrescentarNiveis(nivel);
  else Construir();
  endResetModel();
}

void TProxyAgrupamento::SetOrdemGrupo(int aColuna, Qt::SortOrder aOrdem) {
  if (FOrdemGrupo.value(aColuna, Qt::AscendingOrder) == aOrdem) return;
  FOrdemGrupo[aColuna] = aOrdem;
  if (!FColunas.contains(aColuna)) return;
  ComecarMudanca();
  TerminarMudanca();
}

void TProxyAgrupamento::EmUmaMudanca(const std::function<void()>& aMudanca) {
  ComecarMudanca();
  struct TFim {
    TProxyAgrupamento* Proxy;
    ~TFim() { Proxy->TerminarMudanca(); }
  } fim{this};
  aMudanca();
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
  FRaiz = std::make_unique<TNo>();
  std::vector<int>().swap(FFolhas);
  std::vector<uint32_t>().swap(FTerminalDaLinha);
  FTerminais.clear();
  FFolhasEmOrdem = false;
  FAtual = false;
  QAbstractItemModel* fonte = sourceModel();
  FQuantidadeColunas = fonte ? fonte->columnCount() : 0;
  if (!fonte) return;
  const int linhas = fonte->rowCount();
  const int colunas = FQuantidadeColunas;
  // A grouping column the table no longer has is left out.
  QList<int> validas;
  for (int c : FColunas)
    if (c >= 0 && c < colunas && !validas.contains(c)) validas << c;
  FColunas = validas;
  FRaiz->Contagem = linhas;
  ComecarLeitura();
  if (FColunas.isEmpty()) {
    // The table as it is: the root's leaves are the source's rows, listed nowhere.
    FRaiz->Terminal = true;
    FTerminais.push_back(FRaiz.get());
  } else {
    std::vector<int> todas(static_cast<size_t>(linhas));
    std::iota(todas.begin(), todas.end(), 0);
    ConstruirNivel(FRaiz.get(), std::move(todas), 0);
    CompactarFolhas();
  }
  TerminarLeitura();
}

void TProxyAgrupamento::CompactarFolhas() {
  if (FRaiz->Terminal || FFolhas.size() != static_cast<size_t>(FRaiz->Contagem)) return;
  for (size_t i = 0; i < FFolhas.size(); ++i)
    if (FFolhas[i] != static_cast<int>(i)) return;
  std::vector<int>().swap(FFolhas);
  std::vector<uint32_t>().swap(FTerminalDaLinha);
  FFolhasEmOrdem = true;
}

void TProxyAgrupamento::AcrescentarNiveis(int aNivel) {
  FFlagsFolha.clear();
  std::vector<int> folhas;
  folhas.swap(FFolhas);
  std::vector<TNo*> terminais;
  terminais.swap(FTerminais);
  const bool plana = FRaiz->Terminal, emOrdem = FFolhasEmOrdem;
  FFolhasEmOrdem = false;
  ComecarLeitura();
  for (TNo* no : terminais) {
    no->Terminal = false;
    std::vector<int> linhas(static_cast<size_t>(no->Contagem));
    if (plana || emOrdem) std::iota(linhas.begin(), linhas.end(), plana ? 0 : no->Inicio);
    else std::copy_n(folhas.begin() + no->Inicio, no->Contagem, linhas.begin());
    ConstruirNivel(no, std::move(linhas), aNivel);
  }
  std::vector<int>().swap(folhas);
  CompactarFolhas();
  TerminarLeitura();
}

void TProxyAgrupamento::ComecarLeitura() {
  // Over a dataset's model (through its search proxy or not), rows are grouped by the cells'
  // stored values, read from the dataset, not by texts made for every row.
  QAbstractItemModel* fonte = sourceModel();
  auto* pesquisa = qobject_cast<QAbstractProxyModel*>(fonte);
  FModelo = qobject_cast<TModeloDataSet*>(pesquisa ? pesquisa->sourceModel() : fonte);
  // A frozen model shows only the rows it kept: a tree made then is made again in full.
  FAtual = !(FModelo && FModelo->Congelado());
  if (FColunas.isEmpty() || !FAtual) FModelo = nullptr;
  auto* grade = qobject_cast<TProxyPesquisaGrade*>(pesquisa);
  auto* identidade = qobject_cast<TProxyPesquisa*>(pesquisa);
  if (FModelo && pesquisa && !(identidade && identidade->Identidade()) && !(grade && grade->Identidade())) {
    const int linhas = fonte->rowCount();
    FLinhaModelo.resize(static_cast<size_t>(linhas));
    for (int i = 0; i < linhas; ++i) FLinhaModelo[static_cast<size_t>(i)] = pesquisa->mapToSource(pesquisa->index(i, 0)).row();
  }
}

void TProxyAgrupamento::TerminarLeitura() {
  std::vector<int>().swap(FLinhaModelo);
  FModelo = nullptr;
}

void TProxyAgrupamento::ConstruirNivel(TNo* aPai, std::vector<int>&& aLinhas, int aNivel) {
  if (aNivel >= FColunas.size()) {
    aPai->Terminal = true;
    if (FFolhas.empty()) {
      // Made at the first leaves, when the lists of the outer levels are gone.
      const auto total = static_cast<size_t>(FRaiz->Contagem);
      FFolhas.reserve(total);
      if (FTerminalDaLinha.size() != total) FTerminalDaLinha.assign(total, UINT32_MAX);
    }
    aPai->Inicio = static_cast<int>(FFolhas.size());
    const auto terminal = static_cast<uint32_t>(FTerminais.size());
    for (int linha : aLinhas) FTerminalDaLinha[static_cast<size_t>(linha)] = terminal;
    FFolhas.insert(FFolhas.end(), aLinhas.begin(), aLinhas.end());
    FTerminais.push_back(aPai);
    return;
  }
  const int coluna = FColunas[aNivel];
  std::vector<TBalde> baldes;
  if (!SepararPorValor(aLinhas, coluna, baldes)) SepararPorTexto(aLinhas, coluna, baldes);
  std::vector<int>().swap(aLinhas);
  const bool decrescente = FOrdemGrupo.value(coluna, Qt::AscendingOrder) == Qt::DescendingOrder;
  std::stable_sort(baldes.begin(), baldes.end(), [&](const TBalde& a, const TBalde& b) {
    return decrescente ? TModeloDataSet::OrdemMenor(b.Ordem, a.Ordem) : TModeloDataSet::OrdemMenor(a.Ordem, b.Ordem);
  });
  for (TBalde& balde : baldes) {
    auto grupo = std::make_unique<TNo>();
    grupo->Pai = aPai;
    grupo->Linha = static_cast<int>(aPai->Filhos.size());
    grupo->Nivel = aNivel;
    grupo->Texto = balde.Texto;
    grupo->Contagem = static_cast<int>(balde.Linhas.size());
    TNo* no = grupo.get();
    aPai->Filhos.push_back(no);
    FNos.push_back(std::move(grupo));
    ConstruirNivel(no, std::move(balde.Linhas), aNivel + 1);
  }
}

void TProxyAgrupamento::SepararPorTexto(const std::vector<int>& aLinhas, int aColuna, std::vector<TBalde>& aBaldes) const {
  QHash<QString, size_t> porTexto;
  // A column shows check boxes on every row or on none: asked once, not per row.
  const bool marcavel =
      !aLinhas.empty() && sourceModel()->index(aLinhas.front(), aColuna).data(Qt::CheckStateRole).isValid();
  // Rows of one group mostly come together (the entries of a day): the last group is tried first.
  size_t ultimo = SIZE_MAX;
  for (int linha : aLinhas) {
    QString texto = marcavel ? TextoValor(linha, aColuna) : sourceModel()->index(linha, aColuna).data().toString();
    if (ultimo == SIZE_MAX || aBaldes[ultimo].Texto != texto) {
      auto it = porTexto.find(texto);
      if (it == porTexto.end()) {
        it = porTexto.insert(texto, aBaldes.size());
        aBaldes.push_back({texto, sourceModel()->index(linha, aColuna).data(TModeloDataSet::PapelOrdem), {}});
      }
      ultimo = *it;
    }
    aBaldes[ultimo].Linhas.push_back(linha);
  }
}

bool TProxyAgrupamento::SepararPorValor(const std::vector<int>& aLinhas, int aColuna, std::vector<TBalde>& aBaldes) const {
  if (!FModelo || aLinhas.empty()) return false;
  // A row's stored value (rows the dataset no longer has and empty cells are groups of their
  // own), read from the dataset: one text made per value, not per row.
  TModeloDataSet::TValores valores;
  const bool filtrada = !FLinhaModelo.empty();
  if (!FModelo->ValoresDistintos(aColuna, aLinhas.size(), [&](size_t i) {
        const int linha = aLinhas[i];
        return filtrada ? FLinhaModelo[static_cast<size_t>(linha)] : linha;
      }, valores))
    return false;
  std::vector<uint32_t>& grupoDaLinha = valores.DaLinha;  // by place in aLinhas: its value group
  std::string().swap(valores.Bytes);
  std::vector<int> quantas(valores.Exemplo.size(), 0);  // by value group
  for (uint32_t v : grupoDaLinha) ++quantas[v];
  // Counted first: each group's list is made at its size.
  std::vector<std::vector<int>> linhas(quantas.size());
  for (size_t v = 0; v < linhas.size(); ++v) linhas[v].reserve(static_cast<size_t>(quantas[v]));
  for (size_t i = 0; i < aLinhas.size(); ++i) linhas[grupoDaLinha[i]].push_back(aLinhas[i]);
  std::vector<uint32_t>().swap(grupoDaLinha);
  // One text per value, as the grid shows it; values the grid shows alike (a value list's
  // captions, a format's rounding) are one group, its rows in the table's order.
  QHash<QString, size_t> porTextoVisto;
  std::vector<bool> juntado;
  for (size_t v = 0; v < linhas.size(); ++v) {
    const int primeira = linhas[v].front();
    QString visto = TextoValor(primeira, aColuna);
    auto it = porTextoVisto.constFind(visto);
    if (it == porTextoVisto.constEnd()) {
      porTextoVisto.insert(visto, aBaldes.size());
      aBaldes.push_back({visto, sourceModel()->index(primeira, aColuna).data(TModeloDataSet::PapelOrdem),
                         std::move(linhas[v])});
      juntado.push_back(false);
      continue;
    }
    std::vector<int>& destino = aBaldes[*it].Linhas;
    destino.insert(destino.end(), linhas[v].begin(), linhas[v].end());
    std::vector<int>().swap(linhas[v]);
    juntado[*it] = true;
  }
  for (size_t b = 0; b < aBaldes.size(); ++b)
    if (juntado[b]) std::sort(aBaldes[b].Linhas.begin(), aBaldes[b].Linhas.end());
  return true;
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
    if (TNo* no = Grupo(p)) g.Caminho = Caminho(no);
    else g.Fonte = QPersistentModelIndex(mapToSource(p));
    FGuardados.push_back(std::move(g));
  }
}

void TProxyAgrupamento::TerminarMudanca() {
  if (FMudando == 0 || --FMudando > 0) return;
  Construir();
  // The groups by path, while the indexes held on group rows are put back.
  QHash<QString, TNo*> porCaminho;
  for (const TGuardado& g : FGuardados)
    if (!g.Caminho.isEmpty()) {
      porCaminho.reserve(static_cast<qsizetype>(FNos.size()));
      for (const auto& no : FNos) porCaminho.insert(Caminho(no.get()), no.get());
      break;
    }
  QModelIndexList novos;
  novos.reserve(FPersistentes.size());
  for (const TGuardado& g : FGuardados) {
    if (!g.Caminho.isEmpty() || !g.Fonte.isValid()) {
      TNo* grupo = g.Caminho.isEmpty() ? nullptr : porCaminho.value(g.Caminho, nullptr);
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
      if (no->Contagem > 0)
        emit dataChanged(createIndex(0, aDe.column(), no), createIndex(no->Contagem - 1, aAte.column(), no), aPapeis);
    return;
  }
  for (int linha = aDe.row(); linha <= aAte.row(); ++linha) {
    QModelIndex de = mapFromSource(sourceModel()->index(linha, aDe.column()));
    QModelIndex ate = mapFromSource(sourceModel()->index(linha, aAte.column()));
    if (de.isValid() && ate.isValid()) emit dataChanged(de, ate, aPapeis);
  }
}

QString TProxyAgrupamento::Caminho(const TNo* aNo) const {
  QString r;
  for (const TNo* no = aNo; no && no != FRaiz.get(); no = no->Pai) r = no->Pai == FRaiz.get() ? no->Texto + r : kSeparadorCaminho + no->Texto + r;
  return r;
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
  if (!pai || !pai->Terminal || aIndice.row() < 0 || aIndice.row() >= pai->Contagem) return -1;
  if (pai == FRaiz.get()) return aIndice.row();
  return FFolhasEmOrdem ? pai->Inicio + aIndice.row() : FFolhas[static_cast<size_t>(pai->Inicio + aIndice.row())];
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

int TProxyAgrupamento::columnCount(const QModelIndex&) const { return FQuantidadeColunas; }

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
      QString contagem = TextoRegistros(no->Contagem);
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
    case PapelCaminho: return Caminho(no);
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
  if (FRaiz->Terminal)
    return linha < static_cast<size_t>(FRaiz->Contagem) ? createIndex(aIndiceFonte.row(), aIndiceFonte.column(), FRaiz.get())
                                                        : QModelIndex();
  if (FFolhasEmOrdem) {
    const auto depois = std::upper_bound(FTerminais.begin(), FTerminais.end(), linha,
                                         [](size_t l, const TNo* t) { return l < static_cast<size_t>(t->Inicio); });
    if (depois == FTerminais.begin()) return {};
    const TNo* pai = *(depois - 1);
    const auto lugar = static_cast<int>(linha) - pai->Inicio;
    if (lugar >= pai->Contagem) return {};
    return createIndex(lugar, aIndiceFonte.column(), const_cast<TNo*>(pai));
  }
  if (linha >= FTerminalDaLinha.size() || FTerminalDaLinha[linha] == UINT32_MAX) return {};
  TNo* pai = FTerminais[FTerminalDaLinha[linha]];
  const auto de = FFolhas.begin() + pai->Inicio;
  const auto lugar = std::lower_bound(de, de + pai->Contagem, static_cast<int>(linha));
  return createIndex(static_cast<int>(lugar - de), aIndiceFonte.column(), pai);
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

QString QuantidadeTela(qlonglong aQuantos) {
  static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
  return brasil.toString(aQuantos);
}

QString TextoRegistros(qlonglong aQuantos) {
  return aQuantos == 1 ? QStringLiteral("1 registro") : QuantidadeTela(aQuantos) + QStringLiteral(" registros");
}

}  // namespace nDesktop
