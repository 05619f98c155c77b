// TClientDataSet: the in-memory dataset of the platform. Typed fields with nulls, a cursor,
// Append/Insert/Edit/Post, index field names, key search, ranges, simple filters and clones.
// Rows live in a store shared by a dataset and its clones; each dataset keeps its own order
// (index, range, filter) and cursor. Reading a field of the current row allocates nothing.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Campo_U.h"
#include "Currency_U.h"
#include "DateUtils_U.h"
#include "Variant_U.h"

namespace nFramework {

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

enum TLocateOption : unsigned { loCaseInsensitive = 1, loPartialKey = 2 };

struct TFieldDef {
  std::string Name;
  TFieldType DataType = TFieldType::ftString;
  int Size = 0;  // characters, for text fields; 0 = unbounded
  bool Required = false;
};

// Rows of a dataset in an order. While they are 0, 1, 2... in turn (a grid filled in its index
// order, with no range, filter or deletion leaving a gap) it keeps no vector: over a grid of
// millions of rows the orders were a fifth of its memory. A copy shares the rows until one side
// changes them, so a clone that keeps its source's order costs nothing and may be read on
// another thread while neither changes.
class TOrdemLinhas {
 public:
  static constexpr size_t npos = SIZE_MAX;
  size_t size() const { return FIdentidade ? FN : FLinhas->size(); }
  bool empty() const { return size() == 0; }
  uint32_t operator[](size_t i) const { return FIdentidade ? static_cast<uint32_t>(i) : (*FLinhas)[i]; }
  uint32_t back() const { return (*this)[size() - 1]; }
  void clear() {
    FIdentidade = true;
    FN = 0;
    FLinhas.reset();
  }
  void push_back(uint32_t r) { insert(size(), r); }
  void insert(size_t pos, uint32_t r) {
    if (FIdentidade && pos == FN && r == FN) {
      ++FN;
      return;
    }
    std::vector<uint32_t>& v = Proprias();
    v.insert(v.begin() + static_cast<ptrdiff_t>(pos), r);
  }
  void erase(size_t pos) {
    if (FIdentidade && pos + 1 == FN) {
      --FN;
      return;
    }
    std::vector<uint32_t>& v = Proprias();
    v.erase(v.begin() + static_cast<ptrdiff_t>(pos));
  }
  // Where row r stands, npos when it is not here.
  size_t Posicao(uint32_t r) const;
  bool Identidade() const { return FIdentidade; }
  // The first position whose row does not satisfy antes (rows satisfying it come first).
  template <class F>
  size_t Particao(F antes) const {
    size_t lo = 0, n = size();
    while (n > 0) {
      const size_t meio = lo + n / 2;
      if (antes((*this)[meio])) {
        lo = meio + 1;
        n -= n / 2 + 1;
      } else {
        n /= 2;
      }
    }
    return lo;
  }
  template <class Less>
  void Ordenar(Less less) {
    if (size() < 2) return;
    bool ordenada = true;
    for (size_t i = 1; ordenada && i < size(); ++i) ordenada = !less((*this)[i], (*this)[i - 1]);
    if (ordenada) return;
    std::vector<uint32_t>& v = Proprias();
    std::sort(v.begin(), v.end(), less);
  }

 private:
  // The rows as a vector of this order's own, copied first when shared.
  std::vector<uint32_t>& Proprias();
  bool FIdentidade = true;
  uint32_t FN = 0;
  std::shared_ptr<std::vector<uint32_t>> FLinhas;  // unless FIdentidade
};

class TClientDataSet {
 public:
  TClientDataSet();
  virtual ~TClientDataSet();
  TClientDataSet(const TClientDataSet&) = delete;
  TClientDataSet& operator=(const TClientDataSet&) = delete;

  std::string Name;  // component name, e.g. "nClientDataSet"
  std::string DisplayCaption;  // the title a grid shows for the dataset
  // Text longer than its field is cut to the field's size, as the platform does. A register
  // turns this off so that it can refuse such a value rather than store less than was typed.
  bool CortarTexto = true;

  // Grid roles of columns (field names; empty: none). CampoMarca is the tick column the user
  // marks rows with; CamposChave (';'-separated) name a row for an import; CampoEstilo is a
  // hidden column whose non-zero value highlights its row as EstiloDestaque says
  // ("negrito-verde": bold on light green; "fonte-verde": green font).
  std::string CampoMarca;
  std::string CamposChave;
  std::string CampoEstilo;
  std::string EstiloDestaque;

  // Structure: declare FieldDefs, then CreateDataSet.
  std::vector<TFieldDef>& FieldDefs() { return FFieldDefs; }
  void AddFieldDef(std::string name, TFieldType type, int size = 0, bool required = false);
  void CreateDataSet();
  bool Active() const { return FState != TDataSetState::dsInactive; }
  void Close();

  int FieldCount() const { return static_cast<int>(FFields.size()); }
  TField& Fields(int i) const { return *FFields[static_cast<size_t>(i)]; }
  TField* FindField(std::string_view name) const;  // ignores case; the first of duplicates
  TField& FieldByName(std::string_view name) const;  // raises when missing
  // A field whose value comes from another dataset: the row of lookupDataSet whose lookupKeyFields
  // equal this dataset's keyFields gives lookupResultField.
  TField& AddFieldLookup(std::string name, TFieldType type, int size, std::string_view keyFields,
                         TClientDataSet& lookupDataSet, std::string lookupKeyFields, std::string lookupResultField);

  // Cursor.
  TDataSetState State() const { return FState; }
  int RecordCount() const;
  int RecNo() const { return FRecNo + 1; }  // 1-based, 0 when empty
  bool IsEmpty() const { return RecordCount() == 0; }
  bool Eof() const;
  bool Bof() const { return FBof; }
  void First();
  void Last();
  void Next();
  void Prior();
  void MoveBy(int distance);
  using TBookmark = int64_t;
  TBookmark GetBookmark() const;
  bool GotoBookmark(TBookmark b);
  // The 1-based position of a bookmark's row in the current order; 0 when it is not there.
  int RecNoDoMarcador(TBookmark b) const;
  // While it lives, the fields read the row of a bookmark (the stored row, not an edit under
  // way) and the cursor stays where it is: a view of millions of rows keeps only bookmarks
  // and reads the rows it draws. REQUIRES: no cursor move or edit of the dataset meanwhile.
  class TLeituraMarcador {
   public:
    TLeituraMarcador(const TClientDataSet& aDataSet, TBookmark aMarcador);
    ~TLeituraMarcador();
    TLeituraMarcador(const TLeituraMarcador&) = delete;
    TLeituraMarcador& operator=(const TLeituraMarcador&) = delete;
    // The bookmark names a row the store still has.
    bool Valida() const { return FValida; }

   private:
    const TClientDataSet& FDataSet;
    int64_t FAntes;
    bool FValida = false;
  };

  // Editing.
  void Append();
  void Insert();
  void Edit();
  void Post();
  // Whether the last Post changed the field's stored value (an append changes every field).
  bool AlteradoNoUltimoPost(int aIndiceCampo) const {
    return static_cast<size_t>(aIndiceCampo) < FAlterados.size() && FAlterados[static_cast<size_t>(aIndiceCampo)];
  }
  // Integers stored in one column on the rows a bitmap by bookmark names, as one change and
  // outside any edit: no event, no check, and every row keeps its place, so it is only for a
  // column no index, range or filter reads (a grid's ticks, millions at once). aValor gives a
  // row's new value from its stored cell, nullopt to leave it. Gives the rows given a value.
  // REQUIRES: no row in edit or insert.
  size_t GravarColuna(const TField& aCampo, const std::vector<bool>& aLinhas,
                      const std::function<std::optional<int64_t>(const TCell&)>& aValor);
  void Cancel();
  void Delete();
  void EmptyDataSet();
  void AppendRecord(std::initializer_list<TVariant> values);

  // Order and search. Field names are ';'-separated and match without regard to case.
  void SetIndexFieldNames(std::string_view names);
  const std::string& IndexFieldNames() const { return FIndexFieldNames; }
  // Exact match on the first values.size() index fields; positions the cursor.
  bool FindKey(const std::vector<TVariant>& values);
  // The first row at or after the key.
  void FindNearest(const std::vector<TVariant>& values);
  bool Locate(std::string_view fieldNames, const std::vector<TVariant>& values, unsigned options = 0);
  // Value of resultFields (';'-separated gives an array) of the first row matching, Null when none.
  TVariant Lookup(std::string_view keyFields, const std::vector<TVariant>& values, std::string_view resultFields);
  // Restricts the rows to index keys between start and end (prefixes of the index fields).
  void SetRange(const std::vector<TVariant>& start, const std::vector<TVariant>& end);
  void CancelRange();

  // Filter text such as "ENVIAR = 1" or "SELECIONADO = 1 and STATUS = '1'".
  void SetFilter(std::string_view text);
  const std::string& Filter() const { return FFilterText; }
  void SetFiltered(bool on);
  bool Filtered() const { return FFiltered; }

  // Visits every row in the current order; the cursor returns where it was.
  void ForEach(const std::function<void(TClientDataSet&)>& callback);

  void DisableControls() { ++FDisableCount; }
  void EnableControls() {
    if (FDisableCount > 0) --FDisableCount;
  }
  bool ControlsDisabled() const { return FDisableCount > 0; }

  // Events.
  std::function<void(TClientDataSet&)> OnNewRecord;
  std::function<void(TClientDataSet&)> BeforePost;
  std::function<void(TClientDataSet&)> AfterPost;
  std::function<void(TClientDataSet&)> BeforeDelete;
  std::function<void(TClientDataSet&)> AfterScroll;

  // A dataset keeps one map object per map class, bound by the field mapper.
  template <class TMap>
  TMap* GetMap() const {
    auto it = FMaps.find(typeid(TMap));
    return it == FMaps.end() ? nullptr : static_cast<TMap*>(it->second.get());
  }
  template <class TMap>
  TMap& SetMap(std::unique_ptr<TMap> map) {
    TMap& ref = *map;
    FMaps[typeid(TMap)] = std::shared_ptr<void>(map.release(), [](void* p) { delete static_cast<TMap*>(p); });
    return ref;
  }

 public:
  struct TFilterNode;  // a parsed filter

 protected:
  // For query datasets: reload rows into the existing fields.
  friend class TSQLLoader;
  std::shared_ptr<TDataStore> Store() const { return FStore; }
  void ResetRows();
  void RowsLoaded();

 private:
  friend class TField;
  friend std::unique_ptr<TClientDataSet> CloneCDS(TClientDataSet& source);
  friend std::unique_ptr<TClientDataSet> CloneCDSMantendo(TClientDataSet& source);
  // A dataset over the same rows and fields, its order not built yet.
  static std::unique_ptr<TClientDataSet> NovoClone(TClientDataSet& source);
  friend void CopyDataCDS(TClientDataSet& source, TClientDataSet& target);

  // A cell of the current row (or of the row a TLeituraMarcador reads, or the edit buffer).
  const TCell& CelulaAtual(int aIndice) const;
  TCell& CelulaEditada(int aIndice) {
    const auto i = static_cast<size_t>(aIndice);
    if (FEstadoBuffer[i] == kPorLer) LerBuffer(i);
    FEstadoBuffer[i] = kTocada;
    return FBuffer[i];
  }
  void BuildFields();
  void RebuildView();
  void SyncView() const;
  bool Accepts(uint32_t row) const;
  int CompareRows(uint32_t a, uint32_t b) const;
  int CompareRowKey(uint32_t row, const std::vector<TVariant>& key, size_t count) const;
  std::vector<int> ResolveFields(std::string_view names) const;
  void CheckActive() const;
  void CheckEditing() const;
  void ScrollTo(int recNo);
  void DoAfterScroll();
  bool RowMatches(uint32_t row, const std::vector<int>& fields, const std::vector<TVariant>& values, unsigned options) const;

  std::vector<TFieldDef> FFieldDefs;
  std::vector<std::unique_ptr<TField>> FFields;
  std::unordered_map<std::string, int> FFieldIndex;  // upper-case name -> first field
  std::shared_ptr<TDataStore> FStore;
  TDataSetState FState = TDataSetState::dsInactive;

  // Order of this dataset: every live row sorted by the index (then by row id), and the visible
  // rows after range and filter.
  std::string FIndexFieldNames;
  std::vector<int> FIndexFields;
  TOrdemLinhas FSorted;
  TOrdemLinhas FView;
  bool FHasRange = false;
  std::vector<TVariant> FRangeStart, FRangeEnd;
  std::string FFilterText;
  bool FFiltered = false;
  std::shared_ptr<TFilterNode> FFilter;
  mutable uint64_t FViewGeneration = 0;

  int FRecNo = -1;  // position in FView
  bool FBof = true;
  bool FEofFlag = true;
  // The edit/insert buffer. An edit reads a cell when it is read or written (kLida) and writes
  // back only the cells written (kTocada): ticking a row of twenty columns touches one.
  mutable std::vector<TCell> FBuffer;
  enum : uint8_t { kPorLer, kLida, kTocada };
  mutable std::vector<uint8_t> FEstadoBuffer;
  const TCell& CelulaBuffer(size_t i) const {
    if (FEstadoBuffer[i] == kPorLer) LerBuffer(i);
    return FBuffer[i];
  }
  void LerBuffer(size_t i) const;
  std::vector<bool> FAlterados;  // by field, in the last Post
  // The current row decoded from the store's columns, and which row of which generation it is.
  mutable std::vector<TCell> FLinha;
  mutable std::vector<uint8_t> FLidas;  // which of FLinha's cells are decoded
  mutable int64_t FLinhaDe = -1;
  mutable uint64_t FLinhaGeracao = 0;
  mutable int64_t FLendo = -1;  // the row a TLeituraMarcador reads
  // Where each stored row stands in FView, built when a bookmark is looked up.
  uint64_t FVersaoVisao = 0;
  mutable std::vector<uint32_t> FPosicao;
  mutable uint64_t FPosicaoVersao = UINT64_MAX;
  int64_t FEditRow = -1;       // row being edited
  int FInsertAt = -1;
  int FDisableCount = 0;
  std::unordered_map<std::type_index, std::shared_ptr<void>> FMaps;
};

// A dataset with the same rows and its own index, range, filter and cursor.
std::unique_ptr<TClientDataSet> CloneCDS(TClientDataSet& source);
// The same, keeping the source's index, range, filter and order as they stand, its cursor on
// the source's row: a reader of the source's rows for another thread, where each reads its own
// clone while no one changes the rows. REQUIRES: the source is not being edited.
std::unique_ptr<TClientDataSet> CloneCDSMantendo(TClientDataSet& source);
// Appends every visible row of source to target, matching fields by name; a target without
// fields takes the source's structure.
void CopyDataCDS(TClientDataSet& source, TClientDataSet& target);

}  // namespace nFramework
