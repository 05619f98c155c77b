// TProxyAgrupamento: a flat table (the search proxy over a dataset's model) as the tree a
// grouped grid shows: one level of group rows per grouping column, outermost first, each
// reading "Caption: valor (n registros)", and the table's rows as leaves in the table's own
// order, so a sort of the table sorts the rows within their groups. Groups follow the order of
// their values (PapelOrdem), ascending unless SetOrdemGrupo says otherwise.
//
// Source rows moved, filtered or changed in a grouping column rebuild the tree as a layout
// change: persistent indexes of leaves follow their rows, those of groups their values.
//
// Only groups are nodes: the innermost level keeps its leaves as the source rows they are, in
// one array for all groups, and a source row knows its group, so a table of millions of rows
// costs 8 bytes a row, not an object (nothing when ungrouped: the root's leaves are the
// source's rows). Rows are grouped by the stored values of a dataset's model (TModeloDataSet,
// under a TProxyPesquisa or not), one text made per distinct value; over any other model, by
// each row's text. A level added inside the others splits the innermost groups alone.
//
// REQUIRES: the source is flat (no children), gives TModeloDataSet's PapelOrdem and, as that
// model does, the same flags on every row of a column (they change with a dataChanged).
#pragma once
#include <QAbstractProxyModel>
#include <QHash>
#include <QList>
#include <QPersistentModelIndex>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace nDesktop {

class TModeloDataSet;

class TProxyAgrupamento : public QAbstractProxyModel {
  Q_OBJECT
 public:
  // true on a group row.
  static constexpr int PapelGrupo = Qt::UserRole + 20;
  // A group's values from the outermost level down: stable across rebuilds.
  static constexpr int PapelCaminho = Qt::UserRole + 21;
  // The number of table rows under a group.
  static constexpr int PapelContagem = Qt::UserRole + 22;

  explicit TProxyAgrupamento(QObject* aPai = nullptr);
  ~TProxyAgrupamento() override;

  void setSourceModel(QAbstractItemModel* aFonte) override;
  // The source columns grouped by, outermost first; empty: the table as it is.
  void SetAgrupamento(const QList<int>& aColunas);
  const QList<int>& Agrupamento() const { return FColunas; }
  void SetOrdemGrupo(int aColuna, Qt::SortOrder aOrdem);
  // Runs aMudanca (a new search of the source) as one change of the tree: a search that drops
  // rows in thousands of runs is regrouped once, not once a run.
  void EmUmaMudanca(const std::function<void()>& aMudanca);
  // Every group row, at every level.
  int QuantidadeGrupos() const { return static_cast<int>(FNos.size()); }
  bool EhGrupo(const QModelIndex& aIndice) const;

  QModelIndex index(int aLinha, int aColuna, const QModelIndex& aPai = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& aFilho) const override;
  int rowCount(const QModelIndex& aPai = QModelIndex()) const override;
  int columnCount(const QModelIndex& aPai = QModelIndex()) const override;
  bool hasChildren(const QModelIndex& aPai = QModelIndex()) const override;
  QVariant data(const QModelIndex& aIndice, int aPapel = Qt::DisplayRole) const override;
  QVariant headerData(int aSecao, Qt::Orientation aOrientacao, int aPapel = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& aIndice) const override;
  QModelIndex sibling(int aLinha, int aColuna, const QModelIndex& aIndice) const override;
  QModelIndex mapToSource(const QModelIndex& aIndice) const override;
  QModelIndex mapFromSource(const QModelIndex& aIndiceFonte) const override;
  // Sorts the table (so the rows within each group); a grouping column's groups too.
  void sort(int aColuna, Qt::SortOrder aOrdem = Qt::AscendingOrder) override;

 private:
  struct TNo {
    TNo* Pai = nullptr;
    int Linha = 0;   // among the parent's children
    int Nivel = -1;  // a group's level; -1 on the root
    QString Texto;   // a group's value as the table shows it
    int Contagem = 0;          // table rows under it
    bool Terminal = false;     // its children are leaves, FFolhas[Inicio, Inicio + Contagem), not groups
    int Inicio = 0;
    std::vector<TNo*> Filhos;
    int QuantidadeFilhos() const { return Terminal ? Contagem : static_cast<int>(Filhos.size()); }
  };

  // A group's path: its value and its outer groups' values, made when asked, not kept for each of
  // the many groups of a large grid.
  QString Caminho(const TNo* aNo) const;
  // A group row's node, the root for an invalid index; nullptr on leaves and outside.
  TNo* Grupo(const QModelIndex& aIndice) const;
  // A leaf's source row; -1 on group rows and outside.
  int LinhaFonte(const QModelIndex& aIndice) const;
  void Construir();
  // Splits the innermost groups by the grouping columns from aNivel in.
  void AcrescentarNiveis(int aNivel);
  // Leaves that stand in the source's order are not kept (FFolhasEmOrdem).
  void CompactarFolhas();
  // Sets FModelo and FLinhaModelo for a build; TerminarLeitura lets them go.
  void ComecarLeitura();
  void TerminarLeitura();
  void ConstruirNivel(TNo* aPai, std::vector<int>&& aLinhas, int aNivel);
  // The rows of a level split by their value in the column, each group in the table's order.
  struct TBalde {
    QString Texto;
    QVariant Ordem;
    std::vector<int> Linhas;
  };
  void SepararPorTexto(const std::vector<int>& aLinhas, int aColuna, std::vector<TBalde>& aBaldes) const;
  // False when the column's values cannot be read from a dataset.
  bool SepararPorValor(const std::vector<int>& aLinhas, int aColuna, std::vector<TBalde>& aBaldes) const;
  QString TextoValor(int aLinhaFonte, int aColuna) const;
  void ComecarMudanca();
  void TerminarMudanca();
  void ComecarReinicio();
  void TerminarReinicio();
  void DadosAlterados(const QModelIndex& aDe, const QModelIndex& aAte, const QList<int>& aPapeis);

  QList<int> FColunas;
  // The source's, as of the last build: a tree's layout asks it of every row.
  int FQuantidadeColunas = 0;
  // While the tree is built: the dataset's model under the source, and the model's row of each
  // source row (empty: the same row).
  TModeloDataSet* FModelo = nullptr;
  std::vector<int> FLinhaModelo;
  // The tree matches the source's values (it was not built over a frozen model).
  bool FAtual = false;
  QHash<int, Qt::SortOrder> FOrdemGrupo;
  std::unique_ptr<TNo> FRaiz;
  std::vector<std::unique_ptr<TNo>> FNos;
  // The leaves of every innermost group, group after group, each group's in the table's order
  // (ascending source rows, so a row's place is found by bisection); by source row, the index in
  // FTerminais of the group it hangs from: 8 bytes a row in all. Both empty when nothing is
  // grouped (the root's leaves are the source's rows), and when the groups take the rows in the
  // table's own order (FFolhasEmOrdem: the leaves are then the source's rows in turn, and a
  // row's group is found by bisection of FTerminais), as a grid read in its grouping's order is.
  std::vector<int> FFolhas;
  std::vector<uint32_t> FTerminalDaLinha;
  std::vector<TNo*> FTerminais;
  bool FFolhasEmOrdem = false;
  mutable std::vector<std::optional<Qt::ItemFlags>> FFlagsFolha;  // by column
  QList<QMetaObject::Connection> FConexoes;
  // What the persistent indexes pointed at across a layout change.
  struct TGuardado {
    QPersistentModelIndex Fonte;  // a leaf's source cell
    QString Caminho;              // else a group's path
    int Coluna = 0;
  };
  QModelIndexList FPersistentes;
  std::vector<TGuardado> FGuardados;
  int FMudando = 0;
};

// "169.400": a count as a Brazilian screen writes it, whatever the process's locale.
QString QuantidadeTela(qlonglong aQuantos);
// "1 registro", "169.400 registros".
QString TextoRegistros(qlonglong aQuantos);

}  // namespace nDesktop
