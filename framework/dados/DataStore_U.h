// The rows of a dataset, shared by the dataset and its clones. Internal to the data layer.
//
// Rows are kept by column, each value in as few bytes as its column needs, so that a grid of
// millions of rows (the e-Sfinge send lists every entry side of a year) fits in an office
// computer: a column of few distinct values (accounts, dates, captions, ticks) keeps a
// dictionary of them and one code of 1 or 2 bytes a row; a column of many (sequence numbers,
// amounts, histories) keeps each value in 1 to 8 bytes, texts as their place in the arena. A
// cell is read and written whole (TCell), so the datasets above see rows as before. A text
// with numbers whose other pieces the arena already holds (a history: a chart text around a
// document's number) is kept as a short code of those pieces and numbers, read back on demand.
// Columns of few values that move together (an account and its description) share one code a
// row: the one of more values leads, the other keeps only a map from the leader's codes.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ClientDataSet_U.h"

namespace nFramework {

// Unsigned integers in blocks of 64Ki values, each block packed at the width its largest value
// so far needs (0, 1, 2, 4 or 8 bytes): a wider value widens its block alone, so that a few
// rows out of pattern at the end of a grid of millions (openings after the year's entries)
// widen their own block, not the column. Blocks never move: one vector grown by doubling holds
// up to twice the values it has, and both copies while it grows, which over a grid of millions
// of rows is most of its memory.
class TInteirosCompactos {
 public:
  uint32_t Tamanho() const { return FN; }
  uint64_t Ler(uint32_t i) const {
    const TBloco& b = FBlocos[i >> kBits];
    if (b.Largura == 0) return 0;
    return LerEm(b.Bytes.data() + static_cast<size_t>(i & kMascara) * b.Largura, b.Largura);
  }
  void Gravar(uint32_t i, uint64_t v) {
    TBloco& b = FBlocos[i >> kBits];
    if (unsigned w = Largura(v); w > b.Largura) Alargar(i >> kBits, w);
    if (b.Largura == 0) return;
    GravarEm(b.Bytes.data() + static_cast<size_t>(i & kMascara) * b.Largura, b.Largura, v);
  }
  void Acrescentar(uint64_t v) {
    const uint32_t i = FN++;
    if ((i & kMascara) == 0) FBlocos.emplace_back();
    TBloco& b = FBlocos.back();
    if (b.Largura && b.Bytes.size() < static_cast<size_t>((i & kMascara) + 1) * b.Largura) Abrir(b, i);
    Gravar(i, v);
  }
  void Limpar() {
    FBlocos = {};
    FN = 0;
  }

 private:
  static constexpr unsigned kBits = 16;
  static constexpr uint32_t kValores = uint32_t(1) << kBits, kMascara = kValores - 1;
  struct TBloco {
    std::vector<uint8_t> Bytes;
    unsigned Largura = 0;
  };
  static unsigned Largura(uint64_t v) { return v == 0 ? 0 : v <= 0xFF ? 1 : v <= 0xFFFF ? 2 : v <= 0xFFFFFFFF ? 4 : 8; }
  static uint64_t LerEm(const uint8_t* p, unsigned largura) {
    switch (largura) {
      case 0: return 0;
      case 1: return *p;
      case 2: { uint16_t v; std::memcpy(&v, p, 2); return v; }
      case 4: { uint32_t v; std::memcpy(&v, p, 4); return v; }
      default: { uint64_t v; std::memcpy(&v, p, 8); return v; }
    }
  }
  static void GravarEm(uint8_t* p, unsigned largura, uint64_t v) {
    switch (largura) {
      case 0: return;
      case 1: *p = static_cast<uint8_t>(v); return;
      case 2: { uint16_t x = static_cast<uint16_t>(v); std::memcpy(p, &x, 2); return; }
      case 4: { uint32_t x = static_cast<uint32_t>(v); std::memcpy(p, &x, 4); return; }
      default: std::memcpy(p, &v, 8); return;
    }
  }
  // Room for value i at the end of the last block, zeroed, grown by doubling up to its full size.
  static void Abrir(TBloco& b, uint32_t i);
  void Alargar(size_t bloco, unsigned w);
  std::vector<TBloco> FBlocos;
  uint32_t FN = 0;
};

// One column's cells. Values are told apart by their stored bits (a text by its place and
// length in the arena, and the arena shares repeated texts), never by reading them.
class TColunaDados {
 public:
  TCell Ler(uint32_t r) const {
    if (FDicionario) return FValores[FCodigos.Ler(r)];
    TCell c;
    if (FNulos[r]) return c;
    const uint64_t z = FCodigos.Ler(r);
    c.I = static_cast<int64_t>(((z >> 1) ^ (~(z & 1) + 1)) + r);
    c.Len = static_cast<uint32_t>(FTamanhos.Ler(r));
    c.Null = false;
    return c;
  }
  // False when the cell already held the value.
  bool Gravar(uint32_t r, const TCell& c);
  void Acrescentar(const TCell& c);
  void Limpar();

  // A column that follows another keeps its dictionary but no code a row (TDataStore).
  bool Dicionario() const { return FDicionario; }
  size_t Distintos() const { return FValores.size(); }
  // The next new value would turn the column to values.
  bool Cheio() const { return FDicionario && FValores.size() >= kMaxDicionario; }
  uint32_t CodigoEm(uint32_t r) const { return static_cast<uint32_t>(FCodigos.Ler(r)); }
  const TCell& Valor(uint32_t k) const { return FValores[k]; }
  uint32_t Codigo(const TCell& c);
  void SemCodigos() { FCodigos.Limpar(); }
  void AcrescentarCodigo(uint32_t k) { FCodigos.Acrescentar(k); }

 private:
  uint32_t Procurar(const TCell& c);
  void ParaDireto();
  void GravarDireto(uint32_t r, const TCell& c, bool novo);

  // Past this many distinct values the column keeps values, not codes.
  static constexpr size_t kMaxDicionario = 1 << 16;
  bool FDicionario = true;
  TInteirosCompactos FCodigos;   // dictionary: the code; else the value, zigzag, less the row
  TInteirosCompactos FTamanhos;  // else: a text's length
  std::vector<bool> FNulos;      // else
  std::vector<TCell> FValores;   // dictionary
  std::vector<uint32_t> FTabela;  // dictionary: open addressing, code + 1 (0: free)
  // The value last coded: rows come in runs of one account, one day, one slip.
  TCell FUltima;
  uint32_t FUltimoCodigo = UINT32_MAX;
};

uint64_t NovaGeracao();

// The text arena's blocks by number. Neither a block nor the table of them ever moves, so one
// thread may add blocks while another reads the texts stored before they were handed to it.
// Parts of 1, 2, 4... blocks: a store with a few texts keeps a few pointers.
class TBlocosTexto {
 public:
  size_t size() const { return FN; }
  bool empty() const { return FN == 0; }
  char* operator[](size_t b) const {
    const auto [parte, i] = Onde(b);
    return FPartes[parte][i].get();
  }
  char* back() const { return (*this)[FN - 1]; }
  void push_back(std::unique_ptr<char[]> bloco) {
    const auto [parte, i] = Onde(FN);
    if (!FPartes[parte]) FPartes[parte] = std::make_unique<std::unique_ptr<char[]>[]>(size_t(1) << parte);
    FPartes[parte][i] = std::move(bloco);
    ++FN;
  }
  void clear() {
    for (auto& p : FPartes) p.reset();
    FN = 0;
  }

 private:
  static std::pair<unsigned, size_t> Onde(size_t b) {
    const unsigned parte = 63u - static_cast<unsigned>(__builtin_clzll(b + 1));
    return {parte, b + 1 - (size_t(1) << parte)};
  }
  std::array<std::unique_ptr<std::unique_ptr<char[]>[]>, 40> FPartes;
  size_t FN = 0;
};

struct TDataStore {
  std::vector<TFieldDef> Defs;
  size_t Stride = 0;
  // Unique in the process: a dataset's decoded row is current while the generation it was read
  // at is, even across stores.
  uint64_t Generation = NovaGeracao();
  void Mudou() { Generation = NovaGeracao(); }

  uint32_t RowCount() const { return FLinhas; }
  bool Apagada(uint32_t r) const { return r < FApagadas.size() && FApagadas[r]; }
  void Apagar(uint32_t r) {
    // Most grids never lose a row: the marks are kept from the first deletion on.
    if (FApagadas.size() < FLinhas) FApagadas.resize(FLinhas, false);
    FApagadas[r] = true;
  }
  TCell Celula(uint32_t r, size_t col) const {
    return FSegue.empty() || FSegue[col] < 0 ? FColunas[col].Ler(r) : CelulaSeguidora(r, col);
  }
  void LerLinha(uint32_t r, TCell* destino) const {
    for (size_t i = 0; i < Stride; ++i) destino[i] = Celula(r, i);
  }
  void GravarCelula(uint32_t r, size_t col, const TCell& c);
  // aMudadas, when given, says which cells changed.
  void GravarLinha(uint32_t r, const TCell* origem, std::vector<bool>* aMudadas = nullptr);
  // Writes the cells whose estado is tocada; aMudadas says which cells changed.
  void GravarTocadas(uint32_t r, const TCell* origem, const uint8_t* estado, uint8_t tocada, std::vector<bool>& aMudadas);
  // A new row at the end, every cell null.
  uint32_t AddRow() {
    FNulas.resize(Stride);
    return AcrescentarLinha(FNulas.data());
  }
  // A new row at the end with these cells.
  uint32_t AcrescentarLinha(const TCell* origem);
  // A text coded (see Guardar) is read into one of a few buffers of the thread: the view lasts
  // until four more coded texts are read. Whoever keeps a view longer reads it with Decodificar.
  std::string_view Text(const TCell& c) const {
    if (c.Null) return {};
    return Codificado(c) ? TextoCodificado(c.Off >> 1, c.Len) : TextoEm(c.Off >> 1, c.Len);
  }
  bool Codificado(const TCell& c) const { return !c.Null && (c.Off & 1); }
  void Decodificar(const TCell& c, std::string& destino) const { Decodificar(c.Off >> 1, c.Len, destino); }
  // Texts are never changed in place, so a text already in the arena is shared: a grid's
  // columns repeat a few hundred account names and descriptions over millions of rows.
  // One thread may store texts while another appends rows and reads the texts it was handed
  // (TField::GuardarTexto): the texts and the columns are apart, and blocks never move.
  void SetText(TCell& c, std::string_view v);
  void Clear() {
    FColunas.clear();
    FSegue.clear();
    FSeguidoras.clear();
    FLinhas = 0;
    FApagadas = {};
    FBlocos.clear();
    FLivre = 0;
    FTamanhoTextos = 0;
    FShared.reset();
    FUltimaCodificada = UINT64_MAX;
    Mudou();
  }

 private:
  // Small stores are not worth the table; texts longer than a name or description rarely repeat.
  static constexpr size_t kShareFrom = 1 << 16, kMaxShared = 255, kSharedSlots = 1 << 16;
  // The table of texts to share: sets of two places, the one less used giving way to a new text,
  // so that a million histories, each stored once, pass through it without pushing out the
  // account names every row repeats (each would be stored again, and a column of two thousand
  // accounts would hold tens of thousands of values).
  struct TShared {
    uint64_t Off = 0;
    uint32_t Sig = 0;  // the hash's high half
    uint16_t Len = UINT16_MAX;
    uint16_t Usos = 0;  // times found, less one for each new text of its set that went elsewhere
  };
  TShared* Conjunto(uint64_t h) const { return FShared->data() + ((h & (kSharedSlots / 2 - 1)) << 1); }
  // The place of the set a new text takes: the less used; the other ages.
  static TShared& Vaga(TShared* conjunto) {
    TShared& a = conjunto[0];
    TShared& b = conjunto[1];
    TShared& vaga = a.Usos <= b.Usos ? a : b;
    TShared& outra = &vaga == &a ? b : a;
    if (outra.Usos) --outra.Usos;
    vaga.Usos = 0;
    return vaga;
  }
  std::string_view TextoEm(uint64_t off, uint32_t len) const {
    return len == 0 ? std::string_view() : std::string_view(FBlocos[off >> kBitsBloco] + (off & kMascaraBloco), len);
  }
  // Texts live in blocks that never move: an arena grown by doubling would hold the old and
  // the new copy at once, twice the texts of a large grid at its peak. A place is the block
  // (high bits) and the offset in it; a text longer than a block gets a block of its own.
  // A cell's Off is a place in the arena, doubled, plus 1 when the text there is coded.
  static constexpr unsigned kBitsBloco = 20;
  static constexpr uint64_t kBloco = uint64_t(1) << kBitsBloco, kMascaraBloco = kBloco - 1;
  uint64_t Guardar(std::string_view v);
  bool PecaConhecida(std::string_view v, uint64_t& aLugar) const;
  std::string_view TextoCodificado(uint64_t lugar, uint32_t len) const;
  void Decodificar(uint64_t lugar, uint32_t len, std::string& destino) const;
  uint64_t Append(std::string_view v) {
    if (v.empty()) return 0;
    FTamanhoTextos += v.size();
    if (v.size() > kBloco) {
      FBlocos.push_back(std::unique_ptr<char[]>(new char[v.size()]));
      std::memcpy(FBlocos.back(), v.data(), v.size());
      FLivre = kBloco;  // the next text starts a block
      return static_cast<uint64_t>(FBlocos.size() - 1) << kBitsBloco;
    }
    if (FBlocos.empty() || kBloco - FLivre < v.size()) {
      FBlocos.push_back(std::unique_ptr<char[]>(new char[kBloco]));
      FLivre = 0;
    }
    const uint64_t off = (static_cast<uint64_t>(FBlocos.size() - 1) << kBitsBloco) | FLivre;
    std::memcpy(FBlocos.back() + FLivre, v.data(), v.size());
    FLivre += v.size();
    return off;
  }
  TBlocosTexto FBlocos;
  uint64_t FLivre = 0;          // used bytes of the last block
  uint64_t FTamanhoTextos = 0;  // every text appended
  uint64_t FUltimaCodificada = UINT64_MAX;
  std::string FTextoUltimaCodificada;
  // Eight bytes a step: every text of a grid's fill goes through it.
  static uint64_t Hash(std::string_view v) {
    uint64_t h = 1469598103934665603ull ^ v.size();
    size_t i = 0;
    for (; i + 8 <= v.size(); i += 8) {
      uint64_t w;
      std::memcpy(&w, v.data() + i, 8);
      h = (h ^ w) * 0x9E3779B97F4A7C15ull;
      h ^= h >> 32;
    }
    for (; i < v.size(); ++i) h = (h ^ static_cast<unsigned char>(v[i])) * 1099511628211ull;
    return h ^ (h >> 29);
  }
  // Columns of few values that move together (an account and its code, description and
  // dates) are found once a store has kAgrupar rows: a column whose value is the same whenever
  // another's is follows it, kept as its dictionary and a map from the other's codes, no code
  // a row. The first row that breaks the rule gives the column its codes back.
  static constexpr uint32_t kAgrupar = 1 << 16;
  struct TSeguidora {
    std::vector<uint32_t> Mapa;  // the leader's code -> this column's code (UINT32_MAX: none yet)
  };
  TCell CelulaSeguidora(uint32_t r, size_t col) const;
  void Agrupar();
  void Soltar(size_t col);
  void SoltarSeguidoras(size_t lider);
  // Stores a follower's cell of row r after its leader's, letting it go when the rule breaks.
  void Seguir(uint32_t r, size_t col, const TCell& c);
  std::vector<int32_t> FSegue;  // by column: the column it follows, -1 none; empty: no follower
  std::vector<TSeguidora> FSeguidoras;
  std::vector<TCell> FNulas;
  std::vector<uint8_t> FMudou;
  std::vector<TColunaDados> FColunas;
  uint32_t FLinhas = 0;
  std::vector<bool> FApagadas;  // empty until a row is deleted
  std::unique_ptr<std::array<TShared, kSharedSlots>> FShared;
};

}  // namespace nFramework
