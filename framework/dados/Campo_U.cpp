#include "Campo_U.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Classes_U.h"
#include "DataStore_U.h"
#include "Exceptions_U.h"
#include "TextoMensagem_U.h"
#include "ClientDataSet_U.h"

namespace nFramework {

namespace {

// Cuts UTF-8 text to at most n characters.
std::string_view CutChars(std::string_view s, int n) {
  // No more bytes than the limit, no more characters: most texts are not looked at.
  if (n <= 0 || s.size() <= static_cast<size_t>(n)) return s;
  size_t chars = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (chars == static_cast<size_t>(n)) return s.substr(0, i);
      ++chars;
    }
  }
  return s;
}

std::string FormatDate(TDateTime d, bool withTime) {
  int y, m, dd;
  DecodeDate(d, y, m, dd);
  char buf[40];
  int len = std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", dd, m, y);
  if (withTime) {
    int h, mi, s, ms;
    DecodeTime(d, h, mi, s, ms);
    if (h || mi || s) std::snprintf(buf + len, sizeof buf - static_cast<size_t>(len), " %02d:%02d:%02d", h, mi, s);
  }
  return buf;
}

}  // namespace

std::string TextoDaCelula(const TDataStore& store, TFieldType t, const TCell& c) {
  switch (t) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint: return std::to_string(c.I);
    case TFieldType::ftFloat: {
      char buf[64];
      auto r = std::to_chars(buf, buf + sizeof buf, c.D);
      return std::string(buf, r.ptr);
    }
    case TFieldType::ftCurrency: return Currency::FromRaw(c.I).ToString();
    case TFieldType::ftDate: return FormatDate(c.D, false);
    case TFieldType::ftDateTime: return FormatDate(c.D, true);
    case TFieldType::ftBoolean: return c.I ? "True" : "False";
    default: return std::string(store.Text(c));
  }
}

TVariant ValorDaCelula(const TDataStore& store, TFieldType t, const TCell& c) {
  if (c.Null) return Null;
  switch (t) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint: return TVariant(static_cast<long long>(c.I));
    case TFieldType::ftBoolean: return TVariant(c.I != 0);
    case TFieldType::ftFloat: return TVariant(c.D);
    case TFieldType::ftCurrency: return TVariant(Currency::FromRaw(c.I));
    case TFieldType::ftDate:
    case TFieldType::ftDateTime: return TVariant::FromDate(c.D);
    default: return TVariant(store.Text(c));
  }
}

bool IsTextType(TFieldType t) { return t == TFieldType::ftString || t == TFieldType::ftFixedChar; }

bool IsIntegerType(TFieldType t) {
  return t == TFieldType::ftSmallint || t == TFieldType::ftInteger || t == TFieldType::ftLargeint;
}

std::string FieldTypeName(TFieldType t) {
  switch (t) {
    case TFieldType::ftSmallint: return "smallint";
    case TFieldType::ftInteger: return "integer";
    case TFieldType::ftLargeint: return "largeint";
    case TFieldType::ftFloat: return "float";
    case TFieldType::ftCurrency: return "currency";
    case TFieldType::ftString: return "string";
    case TFieldType::ftFixedChar: return "fixedchar";
    case TFieldType::ftDate: return "date";
    case TFieldType::ftDateTime: return "datetime";
    case TFieldType::ftBoolean: return "boolean";
    case TFieldType::ftUnknown: break;
  }
  return "unknown";
}

const TCell& TField::Cell() const { return FDataSet->CelulaAtual(FIndex); }

TCell& TField::WritableCell() {
  FDataSet->CheckEditing();
  if (FLookup) throw EDatabaseError("O campo '" + FFieldName + "' não pode ser alterado");
  return FDataSet->CelulaEditada(FIndex);
}

void TField::Changed() {
  if (OnChange) OnChange(*this);
}

TVariant TField::LookupValue() const {
  std::vector<TVariant> keys;
  keys.reserve(FLookup->KeyFields.size());
  for (int k : FLookup->KeyFields) keys.push_back(FDataSet->Fields(k).Value());
  return FLookup->LookupDataSet->Lookup(FLookup->LookupKeyFields, keys, FLookup->LookupResultField);
}

bool TField::IsNull() const {
  if (FLookup) return LookupValue().IsNull();
  return Cell().Null;
}

int64_t TField::AsLargeInt() const {
  if (FLookup) return LookupValue().AsInt64();
  const TCell& c = Cell();
  if (c.Null) return 0;
  switch (FDataType) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
    case TFieldType::ftBoolean: return c.I;
    case TFieldType::ftCurrency: return Currency::FromRaw(c.I).Round(0).Raw() / Currency::Scale;
    case TFieldType::ftFloat: return static_cast<int64_t>(std::llround(c.D));
    case TFieldType::ftDate:
    case TFieldType::ftDateTime: return static_cast<int64_t>(std::floor(c.D));
    default: {
      std::string_view t = FDataSet->FStore->Text(c);
      int64_t v;
      if (TryStrToInt64(t, v)) return v;
      throw EConvertError("'" + CitarValor(t) + "' não é um valor inteiro válido (campo " + FFieldName + ")");
    }
  }
}

int TField::AsInteger() const { return static_cast<int>(AsLargeInt()); }

double TField::AsFloat() const {
  if (FLookup) return LookupValue().AsFloat();
  const TCell& c = Cell();
  if (c.Null) return 0;
  switch (FDataType) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
    case TFieldType::ftBoolean: return static_cast<double>(c.I);
    case TFieldType::ftCurrency: return Currency::FromRaw(c.I).ToDouble();
    case TFieldType::ftFloat:
    case TFieldType::ftDate:
    case TFieldType::ftDateTime: return c.D;
    default: {
      std::string_view t = FDataSet->FStore->Text(c);
      double v;
      if (TryStrToFloat(t, v)) return v;
      throw EConvertError("'" + CitarValor(t) + "' não é um valor numérico válido (campo " + FFieldName + ")");
    }
  }
}

Currency TField::AsCurrency() const {
  if (FLookup) return LookupValue().AsCurrency();
  const TCell& c = Cell();
  if (c.Null) return Currency();
  if (FDataType == TFieldType::ftCurrency) return Currency::FromRaw(c.I);
  if (IsIntegerType(FDataType)) return Currency::FromInt(c.I);
  if (IsTextType(FDataType)) return Currency::FromString(std::string(FDataSet->FStore->Text(c)));
  return Currency::FromDouble(AsFloat());
}

TDateTime TField::AsDateTime() const {
  if (FLookup) return LookupValue().AsDateTime();
  const TCell& c = Cell();
  if (c.Null) return 0;
  if (IsTextType(FDataType)) return TVariant(FDataSet->FStore->Text(c)).AsDateTime();
  if (FDataType == TFieldType::ftCurrency) return Currency::FromRaw(c.I).ToDouble();
  if (IsIntegerType(FDataType) || FDataType == TFieldType::ftBoolean) return static_cast<double>(c.I);
  return c.D;
}

bool TField::AsBoolean() const {
  if (FLookup) return LookupValue().AsBoolean();
  const TCell& c = Cell();
  if (c.Null) return false;
  if (IsTextType(FDataType)) return TVariant(FDataSet->FStore->Text(c)).AsBoolean();
  if (FDataType == TFieldType::ftFloat || FDataType == TFieldType::ftDate || FDataType == TFieldType::ftDateTime)
    return c.D != 0;
  return c.I != 0;
}

std::string_view TField::AsStringView() const {
  if (FLookup) {
    FScratch = LookupValue().AsString();
    return FScratch;
  }
  const TCell& c = Cell();
  if (c.Null) return {};
  char buf[64];
  switch (FDataType) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftUnknown:
      // The view lasts until this field is read again, as for the other types.
      if (FDataSet->FStore->Codificado(c)) {
        FDataSet->FStore->Decodificar(c, FScratch);
        return FScratch;
      }
      return FDataSet->FStore->Text(c);
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint: {
      auto r = std::to_chars(buf, buf + sizeof buf, c.I);
      FScratch.assign(buf, r.ptr);
      return FScratch;
    }
    case TFieldType::ftFloat: {
      auto r = std::to_chars(buf, buf + sizeof buf, c.D);
      FScratch.assign(buf, r.ptr);
      return FScratch;
    }
    case TFieldType::ftCurrency: FScratch = Currency::FromRaw(c.I).ToString(); return FScratch;
    case TFieldType::ftDate: FScratch = FormatDate(c.D, false); return FScratch;
    case TFieldType::ftDateTime: FScratch = FormatDate(c.D, true); return FScratch;
    case TFieldType::ftBoolean: return c.I ? "True" : "False";
  }
  return {};
}

std::string TField::AsString() const { return std::string(AsStringView()); }

TVariant TField::Value() const {
  if (FLookup) return LookupValue();
  return ValorDaCelula(*FDataSet->FStore, FDataType, Cell());
}

void TField::SetAsInteger(int64_t v) {
  TCell& c = WritableCell();
  c.Null = false;
  switch (FDataType) {
    case TFieldType::ftFloat:
    case TFieldType::ftDate:
    case TFieldType::ftDateTime: c.D = static_cast<double>(v); break;
    case TFieldType::ftCurrency: c.I = Currency::FromInt(v).Raw(); break;
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftUnknown: {
      std::string t = std::to_string(v);
      FDataSet->FStore->SetText(c, CutChars(t, FDataSet->CortarTexto ? FSize : 0));
      break;
    }
    case TFieldType::ftBoolean: c.I = v != 0; break;
    default: c.I = v;
  }
  Changed();
}

void TField::SetAsFloat(double v) {
  if (IsIntegerType(FDataType)) return SetAsInteger(std::llround(v));
  if (IsTextType(FDataType) || FDataType == TFieldType::ftUnknown) return SetAsString(TVariant(v).AsString());
  TCell& c = WritableCell();
  c.Null = false;
  if (FDataType == TFieldType::ftCurrency)
    c.I = Currency::FromDouble(v).Raw();
  else if (FDataType == TFieldType::ftBoolean)
    c.I = v != 0;
  else if (FDataType == TFieldType::ftDate)
    c.D = DateOf(v);
  else
    c.D = v;
  Changed();
}

void TField::SetAsCurrency(Currency v) {
  if (FDataType == TFieldType::ftCurrency) {
    TCell& c = WritableCell();
    c.Null = false;
    c.I = v.Raw();
    Changed();
    return;
  }
  if (IsTextType(FDataType) || FDataType == TFieldType::ftUnknown) return SetAsString(v.ToString());
  SetAsFloat(v.ToDouble());
}

void TField::SetAsDateTime(TDateTime v) {
  if (IsTextType(FDataType) || FDataType == TFieldType::ftUnknown)
    return SetAsString(FormatDate(v, FDataType != TFieldType::ftDate));
  SetAsFloat(v);
}

void TField::SetAsBoolean(bool v) {
  if (IsTextType(FDataType)) return SetAsString(v ? "True" : "False");
  SetAsInteger(v ? 1 : 0);
}

void TField::SetAsString(std::string_view v) {
  switch (FDataType) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftUnknown: {
      TCell& c = WritableCell();
      FDataSet->FStore->SetText(c, CutChars(v, FDataSet->CortarTexto ? FSize : 0));
      Changed();
      return;
    }
    default: break;
  }
  std::string t = Trim(v);
  if (t.empty()) return Clear();
  switch (FDataType) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint: {
      int64_t i;
      if (!TryStrToInt64(t, i)) throw EConvertError("'" + CitarValor(t) + "' não é um valor inteiro válido (campo " + FFieldName + ")");
      return SetAsInteger(i);
    }
    case TFieldType::ftFloat: {
      double d;
      if (!TryStrToFloat(t, d)) throw EConvertError("'" + CitarValor(t) + "' não é um valor numérico válido (campo " + FFieldName + ")");
      return SetAsFloat(d);
    }
    case TFieldType::ftCurrency: return SetAsCurrency(Currency::FromString(t));
    case TFieldType::ftDate:
    case TFieldType::ftDateTime: return SetAsFloat(TVariant(t).AsDateTime());
    case TFieldType::ftBoolean: return SetAsBoolean(TVariant(t).AsBoolean());
    default: break;
  }
}

TTextoGuardado TField::GuardarTexto(std::string_view v) {
  if (!IsTextType(FDataType) || FLookup) throw EInternalError("texto guardado para o campo " + FFieldName + ", que não é de texto");
  TTextoGuardado t;
  t.FLoja = FDataSet->FStore.get();
  FDataSet->FStore->SetText(t.FCelula, CutChars(v, FDataSet->CortarTexto ? FSize : 0));
  return t;
}

void TField::SetAsTextoGuardado(const TTextoGuardado& t) {
  if (t.FLoja != FDataSet->FStore.get() || !IsTextType(FDataType))
    throw EInternalError("texto guardado em outro dataset ou para um campo que não é de texto: " + FFieldName);
  WritableCell() = t.FCelula;
  Changed();
}

void TField::SetValue(const TVariant& v) {
  if (v.IsNull()) return Clear();
  switch (FDataType) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
      if (v.Kind() == TVarKind::String) return SetAsString(v.AsString());
      return SetAsInteger(v.AsInt64());
    case TFieldType::ftFloat:
      if (v.Kind() == TVarKind::String) return SetAsString(v.AsString());
      return SetAsFloat(v.AsFloat());
    case TFieldType::ftCurrency: return SetAsCurrency(v.AsCurrency());
    case TFieldType::ftDate:
    case TFieldType::ftDateTime: return SetAsFloat(v.AsDateTime());
    case TFieldType::ftBoolean: return SetAsBoolean(v.AsBoolean());
    default:
      if (v.Kind() == TVarKind::Date) return SetAsDateTime(v.AsDateTime());
      return SetAsString(v.AsString());
  }
}

void TField::Clear() {
  TCell& c = WritableCell();
  c = TCell();
  Changed();
}

}  // namespace nFramework
