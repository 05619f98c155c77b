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
