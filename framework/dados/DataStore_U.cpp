#include "DataStore_U.h"

#include <algorithm>
#include <atomic>

namespace nFramework {

namespace {

uint64_t Bits(const TCell& c) {
  uint64_t b;
  std::memcpy(&b, &c, sizeof b);
  return b;
}

bool Iguais(const TCell& a, const TCell& b) {
  if (a.Null || b.Null) return a.Null == b.Null;
  return a.Len == b.Len && Bits(a) == Bits(b);
}

uint64_t Espalhar(const TCell& c) {
  if (c.Null) return 0x9E3779B97F4A7C15ull;
  uint64_t h = (Bits(c) ^ (static_cast<uint64_t>(c.Len) << 40)) * 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 31);
}

}  // namespace

// ---------------------------------------------------------------- coded texts
//
// A history is mostly a text of the chart repeated around a document's number ("Pagamento
// conforme nota fiscal Documento 1234"): over a year of entries the arena held a million such
// texts, each different. A text with a number whose pieces between numbers are already in the
// arena is kept as a short code instead: pieces by their place, numbers by their value.
// Codes: 0-63 a literal of 1-64 bytes follows; 64-82 a run of 1-19 digits, its value (varint)
// follows; 83 a piece of the arena, its place and length (varints) follow.
namespace {

constexpr uint8_t kDigitos = 64, kMaxDigitos = 19, kPeca = 83;
constexpr size_t kMinPeca = 6;

bool Digito(char ch) { return ch >= '0' && ch <= '9'; }

void Varint(std::string& s, uint64_t v) {
  while (v >= 0x80) {
    s.push_back(static_cast<char>(0x80 | (v & 0x7F)));
    v >>= 7;
  }
  s.push_back(static_cast<char>(v));
}

uint64_t LerVarint(const uint8_t*& p) {
  uint64_t v = 0;
  for (unsigned d = 0;; d += 7) {
    const uint8_t b = *p++;
    v |= static_cast<uint64_t>(b & 0x7F) << d;
    if (!(b & 0x80)) return v;
  }
}

}  // namespace

void TDataStore::SetText(TCell& c, std::string_view v) {
  c.Len = static_cast<uint32_t>(v.size());
  c.Null = false;
  if (v.empty() || v.size() > kMaxShared || FTamanhoTextos < kShareFrom) {
    c.Off = Append(v) << 1;
    return;
  }
  if (!FShared) FShared = std::make_unique<std::array<TShared, kSharedSlots>>();
  TShared& s = (*FShared)[Hash(v) & (kSharedSlots - 1)];
  if (s.Len == v.size() && ((s.Off & 1) ? TextoCodificado(s.Off >> 1, s.Len) : TextoEm(s.Off >> 1, s.Len)) == v) {
    c.Off = s.Off;
    return;
  }
  c.Off = Guardar(v);
  s.Off = c.Off;
  s.Len = c.Len;
}

bool TDataStore::PecaConhecida(std::string_view v, uint64_t& aLugar) const {
  const TShared& s = (*FShared)[Hash(v) & (kSharedSlots - 1)];
  if (s.Len != v.size() || (s.Off & 1) || TextoEm(s.Off >> 1, s.Len) != v) return false;
  aLugar = s.Off >> 1;
  return true;
}

uint64_t TDataStore::Guardar(std::string_view v) {
  if (std::find_if(v.begin(), v.end(), Digito) == v.end()) return Append(v) << 1;
  thread_local std::string cod;
  cod.clear();
  bool pecas = false;
  for (size_t i = 0, j; i < v.size(); i = j) {
    j = i;
    if (Digito(v[i])) {
      uint64_t x = 0;
      for (; j < v.size() && Digito(v[j]) && j - i < kMaxDigitos; ++j) x = x * 10 + static_cast<uint64_t>(v[j] - '0');
      cod.push_back(static_cast<char>(kDigitos + (j - i - 1)));
      Varint(cod, x);
      continue;
    }
    while (j < v.size() && !Digito(v[j])) ++j;
    const std::string_view p = v.substr(i, j - i);
    uint64_t lugar;
    if (p.size() >= kMinPeca && PecaConhecida(p, lugar)) {
      cod.push_back(static_cast<char>(kPeca));
      Varint(cod, lugar);
      Varint(cod, p.size());
      pecas = true;
      continue;
    }
    for (size_t k = 0; k < p.size(); k += 64) {
      const size_t m = std::min<size_t>(64, p.size() - k);
      cod.push_back(static_cast<char>(m - 1));
      cod.append(p.substr(k, m));
    }
  }
  if (pecas && cod.size() < v.size()) return (Append(cod) << 1) | 1;
  // Kept as it is; its pieces between numbers let the texts that repeat them be coded.
  const uint64_t lugar = Append(v);
  for (size_t i = 0, j; i < v.size(); i = j) {
    for (j = i; j < v.size() && Digito(v[j]) == Digito(v[i]); ++j) {
    }
    if (Digito(v[i]) || j - i < kMinPeca) continue;
    TShared& s = (*FShared)[Hash(v.substr(i, j - i)) & (kSharedSlots - 1)];
    s.Off = (lugar + i) << 1;
    s.Len = static_cast<uint32_t>(j - i);
  }
  return lugar << 1;
}

void TDataStore::Decodificar(uint64_t lugar, uint32_t len, std::string& destino) const {
  destino.clear();
  const auto* p = reinterpret_cast<const uint8_t*>(FBlocos[lugar >> kBitsBloco].get() + (lugar & kMascaraBloco));
  while (destino.size() < len) {
    const uint8_t t = *p++;
    if (t < kDigitos) {
      destino.append(reinterpret_cast<const char*>(p), t + 1u);
      p += t + 1u;
    } else if (t < kDigitos + kMaxDigitos) {
      char d[kMaxDigitos];
      const unsigned n = t - kDigitos + 1u;
      uint64_t x = LerVarint(p);
      for (unsigned k = n; k-- > 0; x /= 10) d[k] = static_cast<char>('0' + x % 10);
      destino.append(d, n);
    } else {
      const uint64_t peca = LerVarint(p);
      destino.append(TextoEm(peca, static_cast<uint32_t>(LerVarint(p))));
    }
  }
}

std::string_view TDataStore::TextoCodificado(uint64_t lugar, uint32_t len) const {
  thread_local std::array<std::string, 4> anel;
  thread_local unsigned proximo = 0;
  std::string& s = anel[proximo++ % anel.size()];
  Decodificar(lugar, len, s);
  return s;
}

uint64_t NovaGeracao() {
  static std::atomic<uint64_t> contador{0};
  return ++contador;
}

void TInteirosCompactos::Abrir(uint32_t i) {
  const size_t b = i >> kBits;
  if (b == FBlocos.size()) FBlocos.emplace_back();
  std::vector<uint8_t>& bloco = FBlocos[b];
  const size_t precisa = static_cast<size_t>((i & kMascara) + 1) * FLargura;
  if (bloco.size() >= precisa) return;
  if (bloco.capacity() < precisa)
    bloco.reserve(std::min(std::max(precisa, 2 * bloco.capacity()), static_cast<size_t>(kValores) * FLargura));
  bloco.resize(precisa, 0);
}

void TInteirosCompactos::Alargar(unsigned w) {
  std::vector<std::vector<uint8_t>> antes = std::move(FBlocos);
  const unsigned largura = FLargura;
  FBlocos.clear();
  FBlocos.reserve(FN == 0 ? 0 : ((FN - 1) >> kBits) + 1);
  for (uint32_t inicio = 0; inicio < FN; inicio += kValores) {
    const uint32_t n = std::min(FN - inicio, kValores);
    std::vector<uint8_t> bloco(static_cast<size_t>(n) * w, 0);
    if (largura)
      for (uint32_t k = 0; k < n; ++k) {
        const std::vector<uint8_t>& velho = antes[inicio >> kBits];
        const size_t p = static_cast<size_t>(k) * largura;
        // A value appended but not yet stored (its block not opened at the old width) reads 0.
        const uint64_t v = p < velho.size() ? LerEm(velho.data() + p, largura) : 0;
        GravarEm(bloco.data() + static_cast<size_t>(k) * w, w, v);
      }
    FBlocos.push_back(std::move(bloco));
    // The old block goes as soon as it is copied: widening a large column holds one block twice.
    if (largura) std::vector<uint8_t>().swap(antes[inicio >> kBits]);
  }
  FLargura = w;
}

uint32_t TColunaDados::Codigo(const TCell& c) {
  if (FUltimoCodigo != UINT32_MAX && Iguais(FUltima, c)) return FUltimoCodigo;
  FUltima = c;
  FUltimoCodigo = Procurar(c);
  return FUltimoCodigo;
}

uint32_t TColunaDados::Procurar(const TCell& c) {
  if (FTabela.size() < 2 * (FValores.size() + 1)) {
    FTabela.assign(FTabela.empty() ? 16 : FTabela.size() * 2, 0);
    for (uint32_t k = 0; k < FValores.size(); ++k) {
      size_t s = Espalhar(FValores[k]) & (FTabela.size() - 1);
      while (FTabela[s]) s = (s + 1) & (FTabela.size() - 1);
      FTabela[s] = k + 1;
    }
  }
  size_t s = Espalhar(c) & (FTabela.size() - 1);
  for (; FTabela[s]; s = (s + 1) & (FTabela.size() - 1))
    if (Iguais(FValores[FTabela[s] - 1], c)) return FTabela[s] - 1;
  FValores.push_back(c);
  FTabela[s] = static_cast<uint32_t>(FValores.size());
  return FTabela[s] - 1;
}

void TColunaDados::GravarDireto(uint32_t r, const TCell& c, bool novo) {
  uint64_t z = 0, tamanho = 0;
  if (!c.Null) {
    const uint64_t d = static_cast<uint64_t>(c.I) - r;
    z = (d << 1) ^ (0 - (d >> 63));
    tamanho = c.Len;
  }
  if (novo) {
    FCodigos.Acrescentar(z);
    FTamanhos.Acrescentar(tamanho);
    FNulos.push_back(c.Null);
  } else {
    FCodigos.Gravar(r, z);
    FTamanhos.Gravar(r, tamanho);
    FNulos[r] = c.Null;
  }
}

void TColunaDados::ParaDireto() {
  const uint32_t n = FCodigos.Tamanho();
  TInteirosCompactos codigos = std::move(FCodigos);
  std::vector<TCell> valores = std::move(FValores);
  FCodigos.Limpar();
  FValores = {};
  FTabela = {};
  FUltimoCodigo = UINT32_MAX;
  FDicionario = false;
  FNulos.reserve(n);
  for (uint32_t r = 0; r < n; ++r) GravarDireto(r, valores[codigos.Ler(r)], true);
}

bool TColunaDados::Gravar(uint32_t r, const TCell& c) {
  // A row edited is written whole: its unchanged cells cost a read, not a look-up.
  if (Iguais(Ler(r), c)) return false;
  if (FDicionario) {
    const uint32_t k = Codigo(c);
    if (FValores.size() <= kMaxDicionario) {
      FCodigos.Gravar(r, k);
      return true;
    }
    ParaDireto();
  }
  GravarDireto(r, c, false);
  return true;
}

void TColunaDados::Acrescentar(const TCell& c) {
  if (FDicionario) {
    const uint32_t k = Codigo(c);
    if (FValores.size() <= kMaxDicionario) {
      FCodigos.Acrescentar(k);
      return;
    }
    ParaDireto();
  }
  GravarDireto(FCodigos.Tamanho(), c, true);
}

void TColunaDados::Limpar() { *this = TColunaDados(); }

}  // namespace nFramework
