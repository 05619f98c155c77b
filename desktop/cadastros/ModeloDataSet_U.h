// TModeloDataSet: a framework dataset as a Qt table, through the grid model (TGradeDados) that
// the command line's --mostrar uses, so both show the same cells and an edit goes through the
// same checks. TProxyPesquisa sorts it by value and filters it by a search text.
//
// The model keeps only each row's bookmark, in the grid's order (Recarregar), and reads a cell
// when a view asks for it, through TClientDataSet::TLeituraMarcador: a grid of millions of rows
// (the e-Sfinge send's entries) costs 4 bytes a row here, none while the rows stand in the
// order they were stored, and views, sorting and the search
// never move the dataset's cursor. Whoever adds, removes or reorders the dataset's rows behind
// the model's back (a reload, a row saved elsewhere) calls Recarregar. While a process runs on
// another thread the dataset is its own: the screen freezes the model (Congelar) with the rows
// it shows read beforehand, and the model reads nothing more until Descongelar.
//
// REQUIRES: the dataset is active, outlives the model and keeps its fields while the model lives.
#pragma once
#include <QAbstractProxyModel>
#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ClientDataSet_U.h"
#include "GradeDados_U.h"

namespace nDesktop {

class TModeloDataSet : public QAbstractTableModel {
  Q_OBJECT
 public:
  // The value a column sorts by: a number, a date as its day count, or the text.
  static constexpr int PapelOrdem = Qt::UserRole + 1;
  // The dataset's bookmark of the row.
  static constexpr int PapelMarcador = Qt::UserRole + 2;

  explicit TModeloDataSet(nFramework::TClientDataSet& aDataSet, QObject* aPai = nullptr);

  nFramework::TGradeDados& Grade() { return FGrade; }
  // Cells become editable (a grid screen); a register's screen edits in its form instead.
  void SetEditavel(bool aEditavel);
  bool Editavel() const { return FEditavel; }

  // Reads the rows again. REQUIRES: the dataset is not in edit or insert.
  void Recarregar();
  // The field shown in the column; nullptr outside the columns.
  nFramework::TField* Campo(int aColuna) const;
  int ColunaDoCampo(const QString& aNomeCampo) const;
  nFramework::TClientDataSet::TBookmark Marcador(int aLinha) const;
  // The row of a bookmark, -1 when the model has none.
  int LinhaDoMarcador(nFramework::TClientDataSet::TBookmark aMarcador) const;
  // Puts the dataset's cursor on the row; false when the row is no longer there.
  bool Posicionar(int aLinha);
  // Reads one row again after something edited it in the dataset (a cell's button handler).
  // REQUIRES: the dataset is not in edit or insert.
  void RecarregarLinha(int aLinha);

  // The rows given keep what they show now, the others show nothing, and the dataset is not
  // read until Descongelar. REQUIRES: the dataset is not being changed meanwhile the call.
  void Congelar(const std::vector<int>& aLinhas);
  void Descongelar();
  bool Congelado() const { return FCongelado; }
  // Changes at each reload and freeze: what was read of the rows before may no longer hold.
  quint64 Geracao() const { return FGeracao; }

  // The distinct stored values of a column over some of its rows, for work done once a value
  // rather than once a row over millions of rows (a search, a sort, a grouping).
  struct TValores {
    std::vector<uint32_t> DaLinha;  // by place among the rows given: the number of its value
    std::vector<int> Exemplo;       // by value: the first of the rows holding it, whose cells
                                    // show and sort as every other row of that value does
    std::string Bytes;              // by value, Bytes[Inicio[v], Inicio[v + 1]): a text's bytes,
    std::vector<size_t> Inicio;     // a number's bits; nothing for the two values below
    uint32_t SemLinha = UINT32_MAX;  // rows the dataset no longer has
    uint32_t Nulo = UINT32_MAX;      // empty cells
    std::string_view BytesDe(uint32_t v) const { return std::string_view(Bytes).substr(Inicio[v], Inicio[v + 1] - Inicio[v]); }
  };
  // Over aQuantas rows of the model, aLinha giving the i-th. False, with nothing made, when a
  // cell is not its stored value's alone (a lookup) or the model is frozen.
  bool ValoresDistintos(int aColuna, size_t aQuantas, const std::function<int(size_t)>& aLinha, TValores& aValores) const;
  // The column shows each stored value as it reads (a text, an integer without a format; no
  // value list), and sorts a text by it.
  bool MostraGuardado(int aColuna) const;
  // Calls aTexto with each row's number and the text the column shows on it, when that is the
  // stored value as it reads (MostraGuardado): a search of millions of rows makes no text per
  // cell. False, with nothing called, for other columns and on a frozen model.
  bool TextosGuardados(int aColuna, const std::function<void(int, std::string_view)>& aTexto) const;
  // How the table sorts two PapelOrdem values: empty ones first, texts as the locale orders
  // them, numbers by value.
  static bool OrdemMenor(const QVariant& a, const QVariant& b);

  using TMarcacao = nFramework::TGradeDados::TMarcacao;
  // The tick column on these rows, through the grid's checks: every row ticked, unticked or
  // each turned over; written at once when nothing sees one row's tick (MarcacaoDireta). A
  // refused row keeps its tick; the first refusal is emitted (EdicaoRecusada) after the others
  // are done. Gives the rows changed; 0 without a tick column. The rows are aLinha(0) to
  // aLinha(aQuantas - 1): every row of a large grid is not listed first.
  int MarcarLinhas(size_t aQuantas, const std::function<int(size_t)>& aLinha, TMarcacao aMarcacao);
  int MarcarLinhas(const std::vector<int>& aLinhas, TMarcacao aMarcacao) {
    return MarcarLinhas(aLinhas.size(), [&](size_t i) { return aLinhas[i]; }, aMarcacao);
  }
  // Whether the column shows a check box rather than a text.
  bool ColunaMarcavel(int aColuna) const;

  QModelIndex index(int aLinha, int aColuna, const QModelIndex& aPai = QModelIndex()) const override;
  int rowCount(const QModelIndex& aPai = QModelIndex()) const override;
  int columnCount(const QModelIndex& aPai = QModelIndex()) const override;
  QVariant data(const QModelIndex& aIndice, int aPapel = Qt::DisplayRole) const override;
  QVariant headerData(int aSecao, Qt::Orientation aOrientacao, int aPapel = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& aIndice) const override;
  // An edit the grid refuses returns false and emits EdicaoRecusada with its message; the row
  // keeps its values.
  bool setData(const QModelIndex& aIndice, const QVariant& aValor, int aPapel = Qt::EditRole) override;

 signals:
  void EdicaoRecusada(const QString& aMotivo);
  // A value typed or chosen in a cell was taken (setData, not the tick column).
  void Editado();

 private:
  // On the row being read: whether the check column is ticked; the value a column sorts by.
  bool Marcada(int aColuna) const;
  QVariant Ordem(int aColuna) const;
  // The font or colours of a highlighted row.
  QVariant Destaque(int aPapel) const;

  nFramework::TClientDataSet& FDataSet;
  nFramework::TGradeDados FGrade;
  std::vector<nFramework::TField*> FColunas;
  nFramework::TClientDataSet::TBookmark MarcadorDe(int aLinha) const {
    return FIdentidade ? aLinha : FMarcadores[static_cast<size_t>(aLinha)];
  }
  // Each row's bookmark (a row of the store), unless row i is bookmark i (FIdentidade).
  std::vector<uint32_t> FMarcadores;
  size_t FLinhas = 0;
  bool FIdentidade = true;
  // What the frozen rows show, by row.
  struct TLinhaCongelada {
    QStringList Textos;
    std::vector<signed char> Marcas;  // -1: not a check column; else 0 or 1
    bool Destacada = false;
  };
  QHash<int, TLinhaCongelada> FCongeladas;
  bool FCongelado = false;
  bool FEditavel = false;
  quint64 FGeracao = 0;
};

// Sorts by TModeloDataSet::PapelOrdem and keeps the rows where every word of the search text
// appears in some column, without regard to case or accents ("descricao" finds "Descrição").
//
// Over a dataset's model that is not frozen, a search and a sort read each column's stored
// values and make one text (or one sort value) per distinct value, not per row: the rows a
// search keeps are worked out at once, and a sort compares each row's rank among its column's
// values, so a grid of millions of rows is searched or sorted in a second or two. Rows changed
// since (a dataChanged of a few rows) are read one by one; a reload, a freeze or a larger change
// has it worked out again when next needed. A new search is one layout change, not a removal
// or insertion for each run of rows. Over any other model, and over a frozen one, every row's
// cells are read through the model.
class TProxyPesquisa : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  explicit TProxyPesquisa(QObject* aPai = nullptr);
  void setSourceModel(QAbstractItemModel* aFonte) override;
  void SetPesquisa(const QString& aTexto);
  // Lower case without accents: what the search compares.
  static QString Normalizar(const QString& aTexto);
  // Normalizar of a UTF-8 text, in UTF-8, for texts of ASCII and Latin-1's letters; false for
  // any other, which Normalizar takes.
  static bool NormalizarUtf8(std::string_view aTexto, std::string& aSaida);
  // No search and no sort: each row is the source's row of the same number.
  bool Identidade() const { return FPalavras.isEmpty() && sortColumn() < 0; }

 protected:
  bool filterAcceptsRow(int aLinha, const QModelIndex& aPai) const override;
  bool lessThan(const QModelIndex& aEsquerda, const QModelIndex& aDireita) const override;

 private:
  // The source when it is a dataset's model that may be read now.
  TModeloDataSet* Modelo() const;
  // Which words (a bit each) the text holds.
  quint64 PalavrasEm(const QString& aTexto) const;
  bool AceitaLendo(int aLinha) const;
  void FazerAceitas() const;
  void FazerPostos(int aColuna) const;
  void Alterados(const QModelIndex& aDe, const QModelIndex& aAte, const QList<int>& aPapeis);
  void Esquecer();

  QStringList FPalavras;
  // Worked out over a dataset's model, by source row: whether the search keeps it; its rank
  // among the values of FColunaPostos. Each holds while the model's Geracao is the one noted.
  mutable std::vector<bool> FAceitas;
  mutable bool FTemAceitas = false;
  mutable quint64 FGeracaoAceitas = 0;
  mutable std::vector<uint32_t> FPostos;
  mutable int FColunaPostos = -1;
  mutable quint64 FGeracaoPostos = 0;
  // Source rows changed since: read one by one.
  mutable QSet<int> FAlteradasPesquisa, FAlteradasOrdem;
  // While a new search lays the rows out again in a sorted table: by source row, its place
  // before (rows not shown after them all, in their order), so rows that sort alike keep the
  // order they had, new ones after them, as when rows are put back one run at a time.
  mutable std::vector<uint32_t> FAnterior;
  QPointer<TModeloDataSet> FModelo;
  QList<QMetaObject::Connection> FConexoes;
};

// TProxyPesquisaGrade: a grid's search and sort that cost nothing per row while neither is set.
// Its source is the dataset's model and its rows are the model's own, in their order; a
// TProxyPesquisa is put in between only while a search or a sort is set. QSortFilterProxyModel
// keeps two lists of the source's rows as soon as a view reads it, and a grid of millions of
// rows is mostly read as it came. Going in and out of the search is one layout change, the
// rows a view holds kept.
class TProxyPesquisaGrade : public QAbstractProxyModel {
  Q_OBJECT
 public:
  explicit TProxyPesquisaGrade(QObject* aPai = nullptr);
  void setSourceModel(QAbstractItemModel* aFonte) override;
  void SetPesquisa(const QString& aTexto);
  void sort(int aColuna, Qt::SortOrder aOrdem = Qt::AscendingOrder) override;
  // No search and no sort: each row is the source's row of the same number.
  bool Identidade() const { return !FAtiva; }

  QModelIndex index(int aLinha, int aColuna, const QModelIndex& aPai = {}) const override;
  QModelIndex parent(const QModelIndex& aFilho) const override;
  QModelIndex sibling(int aLinha, int aColuna, const QModelIndex& aIndice) const override;
  int rowCount(const QModelIndex& aPai = {}) const override;
  int columnCount(const QModelIndex& aPai = {}) const override;
  bool hasChildren(const QModelIndex& aPai = {}) const override;
  QVariant headerData(int aSecao, Qt::Orientation aOrientacao, int aPapel = Qt::DisplayRole) const override;
  QModelIndex mapToSource(const QModelIndex& aIndice) const override;
  QModelIndex mapFromSource(const QModelIndex& aIndiceFonte) const override;

 private:
  // What gives the rows: the source, or the search between.
  QAbstractItemModel* Linhas() const;
  // The search goes in (true) or out, within one layout change.
  void Trocar(bool aAtiva, const std::function<void()>& aAjuste);
  void Ligar(QAbstractItemModel* aLinhas);
  void ComecarMudanca(const QList<QPersistentModelIndex>& aPais, QAbstractItemModel::LayoutChangeHint aDica);
  void TerminarMudanca(const QList<QPersistentModelIndex>& aPais, QAbstractItemModel::LayoutChangeHint aDica);

  TProxyPesquisa* FPesquisa;
  bool FAtiva = false;
  QList<QMetaObject::Connection> FConexoes;
  // Through a layout change of what gives the rows: the indexes held, and where they point.
  QModelIndexList FPersistentes;
  QList<QPersistentModelIndex> FGuardados;
};

}  // namespace nDesktop
