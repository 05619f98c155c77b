// A column of the in-memory datasets: its types, the stored cell, and TField, which reads and
// writes the current row of its dataset as the platform's fields do (AsString, AsCurrency,
// AsDateTime, SetAsString...), converting between the column's type and the value asked for.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Currency_U.h"
#include "DateUtils_U.h"
#include "Variant_U.h"

namespace nFramework {

enum class TFieldType {
  ftUnknown,
  ftSmallint,
  ftInteger,
  ftLargeint,
  ftFloat,
  ftCurrency,
  ftString,
  ftFixedChar,
  ftDate,
  ftDateTime,
  ftBoolean
};

bool IsTextType(TFieldType t);
bool IsIntegerType(TFieldType t);
std::string FieldTypeName(TFieldType t);

class TClientDataSet;
struct TDataStore;

// One stored value. Text lives in the store's arena (offset and length in bytes).
// 12 bytes, aligned to 4: a grid of millions of rows is mostly cells.
struct __attribute__((packed, aligned(4))) TCell {
  union {
    int64_t I;
    double D;
    uint64_t Off;
  };
  uint32_t Len : 31 = 0;
  bool Null : 1 = true;
  TCell() : I(0) {}
};
static_assert(sizeof(TCell) == 12);

// A text stored in a dataset's rows ahead of the row that takes it (TField::GuardarTexto).
class TTextoGuardado {
 private:
  friend class TField;
  TCell FCelula;
  const TDataStore* FLoja = nullptr;
};

// A column of a dataset. Reads and writes the dataset's current row (or its edit buffer).
class TField {
 public:
  const std::string& FieldName() const { return FFieldName; }
  TFieldType DataType() const { return FDataType; }
  int Size() const { return FSize; }
  int Index() const { return FIndex; }
  TClientDataSet& DataSet() const { return *FDataSet; }
  bool IsLookup() const { return FLookup != nullptr; }

  bool IsNull() const;
  int AsInteger() const;
  int64_t AsLargeInt() const;
  double AsFloat() const;
  Currency AsCurrency() const;
  TDateTime AsDateTime() const;
  bool AsBoolean() const;
  std::string AsString() const;
  // Valid until the next write to the dataset or the next call on this field.
  std::string_view AsStringView() const;
  TVariant Value() const;

  // Writes need the dataset in edit or insert state.
  void SetAsInteger(int64_t v);
  void SetAsFloat(double v);
  void SetAsCurrency(Currency v);
  void SetAsDateTime(TDateTime v);
  void SetAsBoolean(bool v);
  void SetAsString(std::string_view v);  // text of a number or date is converted; "" gives Null
  void SetValue(const TVariant& v);
  void Clear();
  // The text stored as SetAsString would store it, in no row yet: the thread that reads a
  // grid's rows stores their texts while another appends the rows. REQUIRES: a text field; no
  // other thread stores texts in this dataset's rows meanwhile.
  TTextoGuardado GuardarTexto(std::string_view v);
  // The field takes a text GuardarTexto stored for this dataset's rows, as SetAsString would.
  void SetAsTextoGuardado(const TTextoGuardado& t);

  // Presentation and rules, used by registers and front ends.
  std::string DisplayLabel;
  bool Required = false;
  bool Visible = true;
  bool ReadOnly = false;
  std::function<void(TField&)> OnChange;

  // What a grid shows and how a cell is edited; the command line and the desktop read the same.
  // ValueList: "Caption=Value;..." -- the cell shows the caption and an edit takes either.
  std::string ValueList;
  // A value typed outside ValueList is not refused by the list but left to OnValidate (a
  // payment nature of 0, taken as none).
  bool ListaAberta = false;
  // "#,##0.00", "#,###,###", "dd/mm/yyyy"; empty: the type's own text.
  std::string DisplayFormat;
  int DisplayWidth = 0;  // characters; 0: from the size and type
  std::string Band;      // caption of the band the column sits under; empty: none
  // A text typed into a grid cell is checked here before it is stored: raise to refuse it.
  std::function<void(TField&, const std::string& aTexto)> OnValidate;
  // The cell's ellipsis button, on the dataset's current row (a grid shows the button only
  // where this is set): the handler edits the row itself, as the rule editor does.
  std::function<void(TField&)> OnButtonClick;
  // A cell whose value is picked from a register's lookup: the lookup class, its field that
  // gives the value and the one that describes it. A front end shows the description and opens
  // the lookup's pick dialog; the value goes through the same checks as one typed.
  struct TEscolhaLookup {
    std::string Classe, Campo, CampoExibido;
  } EscolhaLookup;

 private:
  friend class TClientDataSet;
  struct TLookupDef {
    std::vector<int> KeyFields;  // in this dataset
    TClientDataSet* LookupDataSet = nullptr;
    std::string LookupKeyFields;
    std::string LookupResultField;
  };
  const TCell& Cell() const;
  TCell& WritableCell();
  void Changed();
  TVariant LookupValue() const;

  std::string FFieldName;
  TFieldType FDataType = TFieldType::ftUnknown;
  int FSize = 0;
  int FIndex = -1;
  TClientDataSet* FDataSet = nullptr;
  std::unique_ptr<TLookupDef> FLookup;
  mutable std::string FScratch;
};

// The text a field of that type shows for a stored value (as TField::AsString gives it).
std::string TextoDaCelula(const TDataStore& store, TFieldType t, const TCell& c);
// The value a field of that type gives for a stored value (as TField::Value gives it).
TVariant ValorDaCelula(const TDataStore& store, TFieldType t, const TCell& c);

}  // namespace nFramework
