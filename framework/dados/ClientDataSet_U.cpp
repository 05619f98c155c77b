#include "ClientDataSet_U.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Classes_U.h"
#include "DataStore_U.h"
#include "FiltroDataSet_U.h"
#include "Exceptions_U.h"
#include "TextoMensagem_U.h"

namespace nFramework {

namespace {

std::string Upper(std::string_view s) { return UpperCase(s); }

}  // namespace

// ---------------------------------------------------------------- order

size_t TOrdemLinhas::Posicao(uint32_t r) const {
  if (FIdentidade) return r < FN ? r : npos;
  auto it = std::find(FLinhas->begin(), FLinhas->end(), r);
  return it == FLinhas->end() ? npos : static_cast<size_t>(it - FLinhas->begin());
}

std::vector<uint32_t>& TOrdemLinhas::Proprias() {
  if (FIdentidade) {
    auto v = std::make_shared<std::vector<uint32_t>>(FN);
    for (uint32_t i = 0; i < FN; ++i) (*v)[i] = i;
    FLinhas = std::move(v);
    FIdentidade = false;
  } else if (FLinhas.use_count() > 1) {
    FLinhas = std::make_shared<std::vector<uint32_t>>(*FLinhas);
  }
  return *FLinhas;
}

// ---------------------------------------------------------------- dataset

TClientDataSet::TClientDataSet() : FStore(std::make_shared<TDataStore>()) {}
TClientDataSet::~TClientDataSet() = default;

void TClientDataSet::AddFieldDef(std::string name, TFieldType type, int size, bool required) {
  if (Active()) throw EDatabaseError("Não é possível alterar a estrutura de um conjunto de dados aberto");
  FFieldDefs.push_back({std::move(name), type, size, required});
}

void TClientDataSet::CreateDataSet() {
  if (FFieldDefs.size() > 4096) throw EInternalError("campos demais");
  FStore = std::make_shared<TDataStore>();
  FStore->Defs = FFieldDefs;
  FStore->Stride = FFieldDefs.size();
  BuildFields();
  FState = TDataSetState::dsBrowse;
  RebuildView();
  First();
}

void TClientDataSet::BuildFields() {
  FFields.clear();
  FFieldIndex.clear();
  for (size_t i = 0; i < FStore->Defs.size(); ++i) {
    auto f = std::make_unique<TField>();
    const TFieldDef& d = FStore->Defs[i];
    f->FFieldName = d.Name;
    f->FDataType = d.DataType;
    f->FSize = d.Size;
    f->FIndex = static_cast<int>(i);
    f->FDataSet = this;
    f->Required = d.Required;
    f->DisplayLabel = d.Name;
    FFieldIndex.emplace(Upper(d.Name), static_cast<int>(i));  // first of duplicates wins
    FFields.push_back(std::move(f));
  }
}

void TClientDataSet::Close() {
  FState = TDataSetState::dsInactive;
  FSorted.clear();
  FView.clear();
  ++FVersaoVisao;
  FRecNo = -1;
}

TField* TClientDataSet::FindField(std::string_view name) const {
  auto it = FFieldIndex.find(Upper(name));
  return it == FFieldIndex.end() ? nullptr : FFields[static_cast<size_t>(it->second)].get();
}

TField& TClientDataSet::FieldByName(std::string_view name) const {
  TField* f = FindField(name);
  if (!f) throw EDatabaseError("Campo '" + std::string(name) + "' não encontrado" + (Name.empty() ? "" : " em " + Name));
  return *f;
}

TField& TClientDataSet::AddFieldLookup(std::string name, TFieldType type, int size, std::string_view keyFields,
                                       TClientDataSet& lookupDataSet, std::string lookupKeyFields,
                                       std::string lookupResultField) {
  auto f = std::make_unique<TField>();
  f->FFieldName = name;
  f->FDataType = type;
  f->FSize = size;
  f->FIndex = static_cast<int>(FFields.size());
  f->FDataSet = this;
  f->DisplayLabel = name;
  f->ReadOnly = true;
  f->FLookup = std::make_unique<TField::TLookupDef>();
  f->FLookup->KeyFields = ResolveFields(keyFields);
  f->FLookup->LookupDataSet = &lookupDataSet;
  f->FLookup->LookupKeyFields = std::move(lookupKeyFields);
  f->FLookup->LookupResultField = std::move(lookupResultField);
  FFieldIndex.emplace(Upper(name), f->FIndex);
  FFields.push_back(std::move(f));
  return *FFields.back();
}

std::vector<int> TClientDataSet::ResolveFields(std::string_view names) const {
  std::vector<int> r;
  TStringList parts;
  parts.SetDelimitedText(names, ';');
  for (const auto& p : parts) {
    std::string n = Trim(p);
    if (n.empty()) continue;
    r.push_back(FieldByName(n).Index());
  }
  return r;
}

void TClientDataSet::CheckActive() const {
  if (!Active()) throw EDatabaseError("Conjunto de dados fechado" + (Name.empty() ? "" : ": " + Name));
}

void TClientDataSet::CheckEditing() const {
  if (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert)
    throw EDatabaseError("O conjunto de dados não está em modo de edição ou inserção" + (Name.empty() ? "" : ": " + Name));
}

void TClientDataSet::LerBuffer(size_t i) const {
  FBuffer[i] = FStore->Celula(static_cast<uint32_t>(FEditRow), i);
  FEstadoBuffer[i] = kLida;
}

const TCell& TClientDataSet::CelulaAtual(int aIndice) const {
  static const TCell nula;
  int64_t row = FLendo;
  if (row < 0) {
    if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert) return CelulaBuffer(static_cast<size_t>(aIndice));
    if (FRecNo < 0 || FRecNo >= static_cast<int>(FView.size())) return nula;
    row = FView[static_cast<size_t>(FRecNo)];
  }
  // Cells are decoded as they are read: a grid that reads two columns of a row of twenty
  // decodes two.
  if (FLinhaDe != row || FLinhaGeracao != FStore->Generation || FLinha.size() != FStore->Stride) {
    FLinha.resize(FStore->Stride);
    FLidas.assign(FStore->Stride, 0);
    FLinhaDe = row;
    FLinhaGeracao = FStore->Generation;
  }
  const auto i = static_cast<size_t>(aIndice);
  if (!FLidas[i]) {
    FLinha[i] = FStore->Celula(static_cast<uint32_t>(row), i);
    FLidas[i] = 1;
  }
  return FLinha[i];
}

int TClientDataSet::RecNoDoMarcador(TBookmark b) const {
  SyncView();
  if (b < 0 || static_cast<uint64_t>(b) >= FStore->RowCount()) return 0;
  if (FView.Identidade()) return static_cast<uint64_t>(b) < FView.size() ? static_cast<int>(b) + 1 : 0;
  if (FPosicaoVersao != FVersaoVisao || FPosicao.size() != FStore->RowCount()) {
    FPosicao.assign(FStore->RowCount(), UINT32_MAX);
    for (size_t i = 0; i < FView.size(); ++i) FPosicao[FView[i]] = static_cast<uint32_t>(i);
    FPosicaoVersao = FVersaoVisao;
  }
  const uint32_t p = FPosicao[static_cast<size_t>(b)];
  return p == UINT32_MAX ? 0 : static_cast<int>(p) + 1;
}

TClientDataSet::TLeituraMarcador::TLeituraMarcador(const TClientDataSet& aDataSet, TBookmark aMarcador)
    : FDataSet(aDataSet), FAntes(aDataSet.FLendo) {
  aDataSet.SyncView();
  FDataSet.FLendo = aMarcador >= 0 && static_cast<uint64_t>(aMarcador) < aDataSet.FStore->RowCount() &&
                            !aDataSet.FStore->Apagada(static_cast<uint32_t>(aMarcador))
                        ? aMarcador
                        : -1;
  FValida = FDataSet.FLendo >= 0;
}

TClientDataSet::TLeituraMarcador::~TLeituraMarcador() { FDataSet.FLendo = FAntes; }

int TClientDataSet::CompareRows(uint32_t a, uint32_t b) const {
  for (int f : FIndexFields) {
    const TCell x = FStore->Celula(a, static_cast<size_t>(f));
    const TCell y = FStore->Celula(b, static_cast<size_t>(f));
    if (x.Null || y.Null) {
      if (x.Null != y.Null) return x.Null ? -1 : 1;
      continue;
    }
    TFieldType t = FFields[static_cast<size_t>(f)]->FDataType;
    int c = 0;
    if (IsTextType(t) || t == TFieldType::ftUnknown) {
      c = FStore->Text(x).compare(FStore->Text(y));
    } else if (t == TFieldType::ftFloat || t == TFieldType::ftDate || t == TFieldType::ftDateTime) {
      c = x.D < y.D ? -1 : (x.D > y.D ? 1 : 0);
    } else {
      c = x.I < y.I ? -1 : (x.I > y.I ? 1 : 0);
    }
    if (c != 0) return c < 0 ? -1 : 1;
  }
  return a < b ? -1 : (a > b ? 1 : 0);
}

namespace {

int CompareCellValue(const TDataStore& store, TFieldType t, const TCell& c, const TVariant& v, bool caseInsensitive,
                     bool partial) {
  if (c.Null || v.IsNull()) return c.Null == v.IsNull() ? 0 : (c.Null ? -1 : 1);
  if (IsTextType(t) || t == TFieldType::ftUnknown) {
    std::string_view a = store.Text(c);
    std::string b = v.AsString();
    if (partial && a.size() > b.size()) a = a.substr(0, b.size());
    int r = caseInsensitive ? CompareTextNoCase(a, b) : a.compare(b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
  }
  if (t == TFieldType::ftFloat || t == TFieldType::ftDate || t == TFieldType::ftDateTime) {
    double b = (t == TFieldType::ftFloat) ? v.AsFloat() : v.AsDateTime();
    return c.D < b ? -1 : (c.D > b ? 1 : 0);
  }
  if (t == TFieldType::ftCurrency) {
    int64_t b = v.AsCurrency().Raw();
    return c.I < b ? -1 : (c.I > b ? 1 : 0);
  }
  if (v.Kind() == TVarKind::Float || v.Kind() == TVarKind::Currency) {
    double b = v.AsFloat();
    double a = static_cast<double>(c.I);
    return a < b ? -1 : (a > b ? 1 : 0);
  }
  int64_t b;
  if (v.Kind() == TVarKind::String) {
    double d;
    if (TryStrToInt64(v.AsString(), b)) {
    } else if (TryStrToFloat(v.AsString(), d)) {
      double a = static_cast<double>(c.I);
      return a < d ? -1 : (a > d ? 1 : 0);
    } else {
      return 1;  // a number never equals a non-numeric text
    }
  } else {
    b = v.AsInt64();
  }
  return c.I < b ? -1 : (c.I > b ? 1 : 0);
}

}  // namespace

int TClientDataSet::CompareRowKey(uint32_t row, const std::vector<TVariant>& key, size_t count) const {
  for (size_t i = 0; i < count && i < FIndexFields.size(); ++i) {
    int f = FIndexFields[i];
    int c = CompareCellValue(*FStore, FFields[static_cast<size_t>(f)]->FDataType,
                             FStore->Celula(row, static_cast<size_t>(f)), key[i], false, false);
    if (c != 0) return c;
  }
  return 0;
}

bool TClientDataSet::Accepts(uint32_t row) const {
  if (FHasRange) {
    if (CompareRowKey(row, FRangeStart, FRangeStart.size()) < 0) return false;
    if (CompareRowKey(row, FRangeEnd, FRangeEnd.size()) > 0) return false;
  }
  if (FFiltered && FFilter) {
    auto cell = [&](int f) { return FStore->Celula(row, static_cast<size_t>(f)); };
    std::function<bool(const TFilterNode&)> eval = [&](const TFilterNode& n) -> bool {
      switch (n.Kind) {
        case TFilterNode::And:
          for (const auto& o : n.Operandos)
            if (!eval(*o)) return false;
          return true;
        case TFilterNode::Or:
          for (const auto& o : n.Operandos)
            if (eval(*o)) return true;
          return false;
        case TFilterNode::Not: return !eval(*n.A);
        case TFilterNode::IsNull: return cell(n.Field).Null;
        case TFilterNode::NotNull: return !cell(n.Field).Null;
        case TFilterNode::Like: {
          const TCell c = cell(n.Field);
          if (c.Null) return false;  // as in SQL, neither like nor not like holds for null
          TFieldType t = FFields[static_cast<size_t>(n.Field)]->FDataType;
          bool casa = CasaLike(Dobrar(TextoDaCelula(*FStore, t, c)), n.Padrao);
          return n.Op == "like" ? casa : !casa;
        }
        case TFilterNode::Cmp: {
          const TCell c = cell(n.Field);
          // As in SQL, a null value satisfies no comparison; "= null" and "<> null" test for null.
          if (n.Literal.IsNull()) return n.Op == "=" ? c.Null : (n.Op == "<>" && !c.Null);
          if (c.Null) return false;
          TFieldType t = FFields[static_cast<size_t>(n.Field)]->FDataType;
          if (!IsTextType(t) && n.Literal.Kind() == TVarKind::String) {
            double d;
            if ((t != TFieldType::ftDate && t != TFieldType::ftDateTime) && !TryStrToFloat(n.Literal.AsString(), d))
              return n.Op == "<>";
          }
          int r = CompareCellValue(*FStore, t, c, n.Literal, false, false);
          if (n.Op == "=") return r == 0;
          if (n.Op == "<>") return r != 0;
          if (n.Op == "<") return r < 0;
          if (n.Op == ">") return r > 0;
          if (n.Op == "<=") return r <= 0;
          return r >= 0;
        }
      }
      return false;
    };
    if (!eval(*FFilter)) return false;
  }
  return true;
}

void TClientDataSet::RebuildView() {
  int64_t current = (FRecNo >= 0 && FRecNo < static_cast<int>(FView.size())) ? FView[static_cast<size_t>(FRecNo)] : -1;
  FSorted.clear();
  uint32_t n = FStore->RowCount();
  for (uint32_t r = 0; r < n; ++r)
    if (!FStore->Apagada(r)) FSorted.push_back(r);
  // Rows are mostly added in key order: a filter switched on or off over a sorted grid of
  // millions of rows costs one pass, not a sort.
  if (!FIndexFields.empty()) FSorted.Ordenar([this](uint32_t a, uint32_t b) { return CompareRows(a, b) < 0; });
  if (!FHasRange && !(FFiltered && FFilter)) {
    FView = FSorted;
  } else {
    FView.clear();
    for (size_t i = 0; i < FSorted.size(); ++i)
      if (Accepts(FSorted[i])) FView.push_back(FSorted[i]);
  }
  ++FVersaoVisao;
  FViewGeneration = FStore->Generation;
  FRecNo = FView.empty() ? -1 : 0;
  if (current >= 0) {
    if (const size_t p = FView.Posicao(static_cast<uint32_t>(current)); p != TOrdemLinhas::npos) FRecNo = static_cast<int>(p);
  }
  FEofFlag = FView.empty();
  FBof = true;
}

void TClientDataSet::SyncView() const {
  if (FViewGeneration != FStore->Generation) const_cast<TClientDataSet*>(this)->RebuildView();
}

int TClientDataSet::RecordCount() const {
  if (!Active()) return 0;
  SyncView();
  return static_cast<int>(FView.size());
}

bool TClientDataSet::Eof() const {
  SyncView();
  return FView.empty() || FEofFlag;
}

void TClientDataSet::DoAfterScroll() {
  if (AfterScroll) AfterScroll(*this);
}

void TClientDataSet::ScrollTo(int recNo) {
  if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert) Post();
  FRecNo = recNo;
  DoAfterScroll();
}

void TClientDataSet::First() {
  CheckActive();
  SyncView();
  if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert) Post();
  FRecNo = FView.empty() ? -1 : 0;
  FBof = true;
  FEofFlag = FView.empty();
  DoAfterScroll();
}

void TClientDataSet::Last() {
  CheckActive();
  SyncView();
  if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert) Post();
  FRecNo = static_cast<int>(FView.size()) - 1;
  FBof = FView.empty();
  FEofFlag = true;
  DoAfterScroll();
}

void TClientDataSet::Next() {
  CheckActive();
  SyncView();
  if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert) Post();
  FBof = false;
  if (FRecNo + 1 < static_cast<int>(FView.size())) {
    ++FRecNo;
    FEofFlag = false;
    DoAfterScroll();
  } else {
    FEofFlag = true;
  }
}

void TClientDataSet::Prior() {
  CheckActive();
  SyncView();
  if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert) Post();
  FEofFlag = false;
  if (FRecNo > 0) {
    --FRecNo;
    FBof = false;
    DoAfterScroll();
  } else {
    FBof = true;
  }
}

void TClientDataSet::MoveBy(int distance) {
  for (; distance > 0 && !Eof(); --distance) Next();
  for (; distance < 0 && !Bof(); ++distance) Prior();
}

TClientDataSet::TBookmark TClientDataSet::GetBookmark() const {
  SyncView();
  return (FRecNo >= 0 && FRecNo < static_cast<int>(FView.size())) ? FView[static_cast<size_t>(FRecNo)] : -1;
}

bool TClientDataSet::GotoBookmark(TBookmark b) {
  const int recNo = RecNoDoMarcador(b);
  if (recNo == 0) return false;
  ScrollTo(recNo - 1);
  FEofFlag = false;
  FBof = false;
  return true;
}

void TClientDataSet::Append() {
  CheckActive();
  SyncView();
  if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert) Post();
  FBuffer.assign(FStore->Stride, TCell());
  FEstadoBuffer.assign(FStore->Stride, kTocada);
  FEditRow = -1;
  FInsertAt = -1;
  FState = TDataSetState::dsInsert;
  if (OnNewRecord) OnNewRecord(*this);
}

void TClientDataSet::Insert() {
  Append();
  FInsertAt = FRecNo;
}

void TClientDataSet::Edit() {
  CheckActive();
  SyncView();
  if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert) return;
  if (FRecNo < 0 || FRecNo >= static_cast<int>(FView.size()))
    throw EDatabaseError("Não há registro para editar" + (Name.empty() ? "" : " em " + Name));
  FEditRow = FView[static_cast<size_t>(FRecNo)];
  FBuffer.resize(FStore->Stride);
  FEstadoBuffer.assign(FStore->Stride, kPorLer);
  FState = TDataSetState::dsEdit;
}

void TClientDataSet::Post() {
  if (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert) return;
  if (BeforePost) BeforePost(*this);
  for (const auto& f : FFields) {
    if (f->Required && !f->FLookup && CelulaBuffer(static_cast<size_t>(f->FIndex)).Null)
      throw EDatabaseError("O campo '" + f->DisplayLabel + "' deve ser informado");
  }
  SyncView();
  FAlterados.assign(FStore->Stride, true);
  uint32_t row;
  auto sortedLess = [this](uint32_t a, uint32_t b) { return CompareRows(a, b) < 0; };
  if (FState == TDataSetState::dsEdit) {
    row = static_cast<uint32_t>(FEditRow);
    // The common case of aggregates: the key is unchanged and no filter can reject the row,
    // so the row keeps its place and nothing is reordered.
    bool sameKey = !(FFiltered && FFilter);
    for (int f : FIndexFields) {
      if (!sameKey) break;
      const TCell a = FStore->Celula(row, static_cast<size_t>(f));
      const TCell& b = CelulaBuffer(static_cast<size_t>(f));
      TFieldType t = FFields[static_cast<size_t>(f)]->FDataType;
      if (a.Null != b.Null) sameKey = false;
      else if (a.Null) continue;
      else if (IsTextType(t) || t == TFieldType::ftUnknown) sameKey = FStore->Text(a) == FStore->Text(b);
      else if (t == TFieldType::ftFloat || t == TFieldType::ftDate || t == TFieldType::ftDateTime) sameKey = a.D == b.D;
      else sameKey = a.I == b.I;
    }
    if (sameKey) {
      FStore->GravarTocadas(row, FBuffer.data(), FEstadoBuffer.data(), kTocada, FAlterados);
      FStore->Mudou();
      FViewGeneration = FStore->Generation;
      FState = TDataSetState::dsBrowse;
      FEditRow = -1;
      if (AfterPost) AfterPost(*this);
      return;
    }
    // Take the row out of the orders under its old key, then store the new values.
    const size_t sp = FSorted.Particao([&](uint32_t r) { return sortedLess(r, row); });
    if (sp < FSorted.size() && FSorted[sp] == row) FSorted.erase(sp);
    if (const size_t vp = FView.Posicao(row); vp != TOrdemLinhas::npos) FView.erase(vp);
    ++FVersaoVisao;
    for (size_t i = 0; i < FBuffer.size(); ++i) CelulaBuffer(i);
    FStore->GravarLinha(row, FBuffer.data(), &FAlterados);
  } else {
    row = FStore->AcrescentarLinha(FBuffer.data());
  }
  FStore->Mudou();
  // Rows usually arrive in key order: one comparison with the last row places them.
  auto place = [&](const TOrdemLinhas& order) {
    if (order.empty() || sortedLess(order.back(), row)) return order.size();
    return order.Particao([&](uint32_t r) { return sortedLess(r, row); });
  };
  FSorted.insert(place(FSorted), row);
  bool insertedAtCursor = false;
  if (Accepts(row)) {
    size_t pos = place(FView);
    if (FIndexFields.empty() && FState == TDataSetState::dsInsert && FInsertAt >= 0 &&
        FInsertAt <= static_cast<int>(FView.size())) {
      pos = static_cast<size_t>(FInsertAt);
    }
    FView.insert(pos, row);
    ++FVersaoVisao;
    FRecNo = static_cast<int>(pos);
    insertedAtCursor = true;
  }
  if (!insertedAtCursor && FRecNo >= static_cast<int>(FView.size())) FRecNo = static_cast<int>(FView.size()) - 1;
  FViewGeneration = FStore->Generation;
  FState = TDataSetState::dsBrowse;
  FEofFlag = FView.empty();
  FBof = false;
  FEditRow = -1;
  FInsertAt = -1;
  if (AfterPost) AfterPost(*this);
}

size_t TClientDataSet::GravarColuna(const TField& aCampo, const std::vector<bool>& aLinhas,
                                    const std::function<std::optional<int64_t>(const TCell&)>& aValor) {
  CheckActive();
  SyncView();
  const auto coluna = static_cast<size_t>(aCampo.Index());
  const auto n = static_cast<uint32_t>(std::min<size_t>(aLinhas.size(), FStore->RowCount()));
  size_t mudadas = 0;
  for (uint32_t r = 0; r < n; ++r) {
    if (!aLinhas[r] || FStore->Apagada(r)) continue;
    if (const auto v = aValor(FStore->Celula(r, coluna))) {
      TCell c;
      c.I = *v;
      c.Null = false;
      FStore->GravarCelula(r, coluna, c);
      ++mudadas;
    }
  }
  // Clones and decoded rows read the store again; this dataset's order stands.
  if (mudadas) FStore->Mudou();
  FViewGeneration = FStore->Generation;
  return mudadas;
}

void TClientDataSet::Cancel() {
  if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert) {
    FState = TDataSetState::dsBrowse;
    FEditRow = -1;
    FInsertAt = -1;
  }
}

void TClientDataSet::Delete() {
  CheckActive();
  SyncView();
  if (FState == TDataSetState::dsInsert) {
    Cancel();
    return;
  }
  FState = TDataSetState::dsBrowse;
  if (FRecNo < 0 || FRecNo >= static_cast<int>(FView.size()))
    throw EDatabaseError("Não há registro para excluir" + (Name.empty() ? "" : " em " + Name));
  if (BeforeDelete) BeforeDelete(*this);
  uint32_t row = FView[static_cast<size_t>(FRecNo)];
  FView.erase(static_cast<size_t>(FRecNo));
  ++FVersaoVisao;
  if (const size_t sp = FSorted.Posicao(row); sp != TOrdemLinhas::npos) FSorted.erase(sp);
  FStore->Apagar(row);
  FStore->Mudou();
  FViewGeneration = FStore->Generation;
  if (FRecNo >= static_cast<int>(FView.size())) FRecNo = static_cast<int>(FView.size()) - 1;
  FEofFlag = FView.empty();
  DoAfterScroll();
}

void TClientDataSet::EmptyDataSet() {
  CheckActive();
  Cancel();
  FStore->Clear();
  RebuildView();
}

void TClientDataSet::AppendRecord(std::initializer_list<TVariant> values) {
  Append();
  int i = 0;
  for (const auto& v : values) {
    if (i >= FieldCount()) break;
    Fields(i++).SetValue(v);
  }
  Post();
}

void TClientDataSet::ResetRows() {
  Cancel();
  FStore->Clear();
}

void TClientDataSet::RowsLoaded() {
  FState = TDataSetState::dsBrowse;
  FStore->Mudou();
  FRecNo = -1;
  RebuildView();
  FRecNo = FView.empty() ? -1 : 0;
  FEofFlag = FView.empty();
  FBof = true;
}

void TClientDataSet::SetIndexFieldNames(std::string_view names) {
  std::string n(names);
  if (Active()) {
    FIndexFields = ResolveFields(n);
    FIndexFieldNames = n;
    FHasRange = false;
    int64_t current = GetBookmark();
    RebuildView();
    if (current >= 0) GotoBookmark(current);
    else First();
  } else {
    FIndexFieldNames = n;
  }
}

bool TClientDataSet::FindKey(const std::vector<TVariant>& values) {
  CheckActive();
  SyncView();
  if (values.size() > FIndexFields.size())
    throw EDatabaseError("Chave de busca maior que o índice " + FIndexFieldNames);
  const size_t p = FView.Particao([&](uint32_t r) { return CompareRowKey(r, values, values.size()) < 0; });
  if (p == FView.size() || CompareRowKey(FView[p], values, values.size()) != 0) return false;
  ScrollTo(static_cast<int>(p));
  FEofFlag = false;
  FBof = false;
  return true;
}

void TClientDataSet::FindNearest(const std::vector<TVariant>& values) {
  CheckActive();
  SyncView();
  const size_t p = FView.Particao([&](uint32_t r) { return CompareRowKey(r, values, values.size()) < 0; });
  if (p == FView.size()) {
    Last();
    return;
  }
  ScrollTo(static_cast<int>(p));
  FEofFlag = false;
}

bool TClientDataSet::RowMatches(uint32_t row, const std::vector<int>& fields, const std::vector<TVariant>& values,
                                unsigned options) const {
  for (size_t i = 0; i < fields.size(); ++i) {
    const TVariant& v = i < values.size() ? values[i] : Null;
    int f = fields[i];
    if (CompareCellValue(*FStore, FFields[static_cast<size_t>(f)]->FDataType, FStore->Celula(row, static_cast<size_t>(f)), v,
                         (options & loCaseInsensitive) != 0, (options & loPartialKey) != 0) != 0)
      return false;
  }
  return true;
}

bool TClientDataSet::Locate(std::string_view fieldNames, const std::vector<TVariant>& values, unsigned options) {
  CheckActive();
  SyncView();
  std::vector<int> fields = ResolveFields(fieldNames);
  for (size_t i = 0; i < FView.size(); ++i) {
    if (RowMatches(FView[i], fields, values, options)) {
      ScrollTo(static_cast<int>(i));
      FEofFlag = false;
      FBof = false;
      return true;
    }
  }
  return false;
}

TVariant TClientDataSet::Lookup(std::string_view keyFields, const std::vector<TVariant>& values,
                                std::string_view resultFields) {
  CheckActive();
  SyncView();
  std::vector<int> fields = ResolveFields(keyFields);
  std::vector<int> results = ResolveFields(resultFields);
  int64_t found = -1;
  bool indexed = !FIndexFields.empty() && fields.size() <= FIndexFields.size() &&
                 std::equal(fields.begin(), fields.end(), FIndexFields.begin());
  if (indexed) {
    const size_t p = FView.Particao([&](uint32_t r) { return CompareRowKey(r, values, fields.size()) < 0; });
    if (p < FView.size() && CompareRowKey(FView[p], values, fields.size()) == 0) found = FView[p];
  } else {
    for (size_t i = 0; i < FView.size(); ++i)
      if (RowMatches(FView[i], fields, values, 0)) {
        found = FView[i];
        break;
      }
  }
  if (found < 0) return Null;
  // Read through the fields, positioned on the found row without moving the cursor.
  auto valueOf = [&](int f) -> TVariant {
    return ValorDaCelula(*FStore, FFields[static_cast<size_t>(f)]->FDataType,
                         FStore->Celula(static_cast<uint32_t>(found), static_cast<size_t>(f)));
  };

  if (results.size() == 1) return valueOf(results[0]);
  std::vector<TVariant> items;
  for (int f : results) items.push_back(valueOf(f));
  return TVariant::FromArray(std::move(items));
}

void TClientDataSet::SetRange(const std::vector<TVariant>& start, const std::vector<TVariant>& end) {
  CheckActive();
  if (start.size() > FIndexFields.size() || end.size() > FIndexFields.size())
    throw EDatabaseError("Faixa maior que o índice " + FIndexFieldNames);
  FHasRange = true;
  FRangeStart = start;
  FRangeEnd = end;
  FRecNo = -1;
  RebuildView();
  First();
}

void TClientDataSet::CancelRange() {
  if (!FHasRange) return;
  FHasRange = false;
  FRecNo = -1;
  RebuildView();
  if (Active()) First();
}

void TClientDataSet::SetFilter(std::string_view text) {
  // A filter that does not parse leaves the one in force as it was.
  std::shared_ptr<TFilterNode> filtro;
  if (!Trim(text).empty()) {
    std::function<int(std::string_view)> resolve = [this](std::string_view n) {
      TField* f = FindField(n);
      return f && !f->FLookup ? f->FIndex : -1;
    };
    // A literal that does not convert would raise at every row test, leaving the dataset with
    // a filter that breaks each later move; it is refused here instead.
    std::function<void(int, TVariant&)> preparar = [this](int campo, TVariant& v) {
      if (v.IsNull()) return;
      const TFieldType t = FFields[static_cast<size_t>(campo)]->FDataType;
      double d;
      if (t == TFieldType::ftDate || t == TFieldType::ftDateTime)
        v = TVariant::FromDate(v.AsDateTime());
      else if (t == TFieldType::ftCurrency && (v.Kind() != TVarKind::String || TryStrToFloat(v.AsString(), d)))
        v = TVariant(v.AsCurrency());
    };
    filtro = AnalisarFiltro(text, resolve, preparar);
  }
  FFilterText = std::string(text);
  FFilter = std::move(filtro);
  if (FFiltered && Active()) {
    FRecNo = -1;
    RebuildView();
    First();
  }
}

void TClientDataSet::SetFiltered(bool on) {
  if (FFiltered == on) return;
  FFiltered = on;
  if (Active()) {
    FRecNo = -1;
    RebuildView();
    First();
  }
}

void TClientDataSet::ForEach(const std::function<void(TClientDataSet&)>& callback) {
  CheckActive();
  TBookmark here = GetBookmark();
  First();
  while (!Eof()) {
    TBookmark before = GetBookmark();
    callback(*this);
    // A callback that moved the cursor or deleted the row continues from where it stands.
    if (GetBookmark() == before) Next();
  }
  if (here >= 0 && !GotoBookmark(here)) First();
}

std::unique_ptr<TClientDataSet> TClientDataSet::NovoClone(TClientDataSet& source) {
  source.CheckActive();
  auto c = std::make_unique<TClientDataSet>();
  c->Name = source.Name;
  c->FFieldDefs = source.FFieldDefs;
  c->FStore = source.FStore;
  c->BuildFields();
  c->FState = TDataSetState::dsBrowse;
  return c;
}

std::unique_ptr<TClientDataSet> CloneCDS(TClientDataSet& source) {
  auto c = TClientDataSet::NovoClone(source);
  c->RebuildView();
  c->First();
  return c;
}

std::unique_ptr<TClientDataSet> CloneCDSMantendo(TClientDataSet& source) {
  if (source.FState == TDataSetState::dsEdit || source.FState == TDataSetState::dsInsert)
    throw EInternalError("clone de um dataset em edição");
  auto c = TClientDataSet::NovoClone(source);
  source.SyncView();
  c->FIndexFieldNames = source.FIndexFieldNames;
  c->FIndexFields = source.FIndexFields;
  c->FSorted = source.FSorted;
  c->FView = source.FView;
  c->FHasRange = source.FHasRange;
  c->FRangeStart = source.FRangeStart;
  c->FRangeEnd = source.FRangeEnd;
  c->FFilterText = source.FFilterText;
  c->FFiltered = source.FFiltered;
  c->FFilter = source.FFilter;  // parsed once, only read
  c->FViewGeneration = source.FViewGeneration;
  c->FRecNo = source.FRecNo;
  c->FBof = source.FBof;
  c->FEofFlag = source.FEofFlag;
  return c;
}

void CopyDataCDS(TClientDataSet& source, TClientDataSet& target) {
  source.CheckActive();
  if (!target.Active()) {
    if (target.FFieldDefs.empty()) target.FFieldDefs = source.FStore->Defs;
    target.CreateDataSet();
  }
  std::vector<std::pair<TField*, TField*>> pairs;
  for (int i = 0; i < target.FieldCount(); ++i) {
    TField& t = target.Fields(i);
    if (t.IsLookup()) continue;
    if (TField* s = source.FindField(t.FieldName()); s && !s->IsLookup()) pairs.emplace_back(s, &t);
  }
  auto here = source.GetBookmark();
  target.DisableControls();
  source.First();
  while (!source.Eof()) {
    target.Append();
    for (auto& [s, t] : pairs) t->SetValue(s->Value());
    target.Post();
    source.Next();
  }
  target.EnableControls();
  if (here >= 0) source.GotoBookmark(here);
}

}  // namespace nFramework
