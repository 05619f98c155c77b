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
  const uint64_t h = Hash(v);
  TShared* conjunto = Conjunto(h);
  // The texts of a set change all the time: the hash's other half turns away the one there
  // without reading it; the text last coded (the entry's other side comes next) is compared as
  // it was given.
  for (int k = 0; k < 2; ++k) {
    TShared& s = conjunto[k];
    if (s.Sig == static_cast<uint32_t>(h >> 32) && s.Len == v.size() &&
        (!(s.Off & 1) ? TextoEm(s.Off >> 1, s.Len) == v
                      : s.Off == FUltimaCodificada ? FTextoUltimaCodificada == v
                                                   : TextoCodificado(s.Off >> 1, s.Len) == v)) {
      if (s.Usos < UINT16_MAX) ++s.Usos;
      c.Off = s.Off;
      return;
    }
  }
  c.Off = Guardar(v);
  TShared& s = Vaga(conjunto);
  s.Off = c.Off;
  s.Len = static_cast<uint16_t>(c.Len);
  s.Sig = static_cast<uint32_t>(h >> 32);
  if (c.Off & 1) {
    FUltimaCodificada = c.Off;
    FTextoUltimaCodificada.assign(v);
  }
}

bool TDataStore::PecaConhecida(std::string_view v, uint64_t& aLugar) const {
  const uint64_t h = Hash(v);
  const TShared* conjunto = Conjunto(h);
  for (int k = 0; k < 2; ++k) {
    const TShared& s = conjunto[k];
    if (s.Sig == static_cast<uint32_t>(h >> 32) && s.Len == v.size() && !(s.Off & 1) && TextoEm(s.Off >> 1, s.Len) == v) {
      aLugar = s.Off >> 1;
      return true;
    }
  }
  return false;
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
    uint64_t ja;
    if (PecaConhecida(v.substr(i, j - i), ja)) continue;
    const uint64_t h = Hash(v.substr(i, j - i));
    TShared& s = Vaga(Conjunto(h));
    s.Off = (lugar + i) << 1;
    s.Len = static_cast<uint16_t>(j - i);
    s.Sig = static_cast<uint32_t>(h >> 32);
  }
  return lugar << 1;
}

void TDataStore::Decodificar(uint64_t lugar, uint32_t len, std::string& destino) const {
  destino.resize(len);
  char* o = destino.data();
  char* const fim = o + len;
  const auto* p = reinterpret_cast<const uint8_t*>(FBlocos[lugar >> kBitsBloco] + (lugar & kMascaraBloco));
  while (o < fim) {
    const uint8_t t = *p++;
    if (t < kDigitos) {
      std::memcpy(o, p, t + 1u);
      o += t + 1u;
      p += t + 1u;
    } else if (t < kDigitos + kMaxDigitos) {
      const unsigned n = t - kDigitos + 1u;
      uint64_t x = LerVarint(p);
      for (unsigned k = n; k-- > 0; x /= 10) o[k] = static_cast<char>('0' + x % 10);
      o += n;
    } else {
      const uint64_t peca = LerVarint(p);
      const auto n = static_cast<uint32_t>(LerVarint(p));
      std::memcpy(o, TextoEm(peca, n).data(), n);
      o += n;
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

void TInteirosCompactos::Abrir(TBloco& b, uint32_t i) {
  const size_t precisa = static_cast<size_t>((i & kMascara) + 1) * b.Largura;
  // Zeroed a doubling ahead, as the room is taken anyway: a value appended costs no resize.
  b.Bytes.resize(std::min(std::max(precisa, 2 * b.Bytes.size()), static_cast<size_t>(kValores) * b.Largura), 0);
}

void TInteirosCompactos::Alargar(size_t bloco, unsigned w) {
  TBloco& b = FBlocos[bloco];
  // The values the block holds, the one being stored among them; one appended but not yet
  // stored reads 0.
  const size_t n = std::min<size_t>(kValores, FN - (bloco << kBits));
  std::vector<uint8_t> bytes(n * w, 0);
  if (b.Largura)
    for (size_t k = 0; k < n; ++k) {
      const size_t p = k * b.Largura;
      if (p < b.Bytes.size()) GravarEm(bytes.data() + k * w, w, LerEm(b.Bytes.data() + p, b.Largura));
    }
  b.Bytes = std::move(bytes);
  b.Largura = w;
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

namespace nFramework {

uint32_t TDataStore::AcrescentarLinha(const TCell* origem) {
  if (FColunas.size() != Stride) FColunas.resize(Stride);
  const uint32_t r = FLinhas;
  if (FSegue.empty()) {
    for (size_t i = 0; i < Stride; ++i) FColunas[i].Acrescentar(origem[i]);
  } else {
    for (size_t i = 0; i < Stride; ++i)
      if (FSegue[i] < 0 && FColunas[i].Cheio()) SoltarSeguidoras(i);
    for (size_t i = 0; i < Stride; ++i)
      if (FSegue[i] < 0) FColunas[i].Acrescentar(origem[i]);
    for (size_t i = 0; i < Stride; ++i)
      if (FSegue[i] >= 0) Seguir(r, i, origem[i]);
  }
  ++FLinhas;
  if (FLinhas == kAgrupar && FSegue.empty()) Agrupar();
  return r;
}

void TDataStore::GravarLinha(uint32_t r, const TCell* origem, std::vector<bool>* aMudadas) {
  if (FSegue.empty()) {
    for (size_t i = 0; i < Stride; ++i) {
      const bool mudou = FColunas[i].Gravar(r, origem[i]);
      if (aMudadas) (*aMudadas)[i] = mudou;
    }
    return;
  }
  for (size_t i = 0; i < Stride; ++i)
    if (FSegue[i] < 0 && FColunas[i].Cheio()) SoltarSeguidoras(i);
  // A follower's old value is read before its leader moves; a row edited is written whole, and
  // a follower whose value and leader stay (a tick) costs no look-up.
  FMudou.resize(Stride);
  for (size_t i = 0; i < Stride; ++i)
    if (FSegue[i] >= 0) FMudou[i] = !Iguais(Celula(r, i), origem[i]);
  for (size_t i = 0; i < Stride; ++i)
    if (FSegue[i] < 0) FMudou[i] = FColunas[i].Gravar(r, origem[i]);
  for (size_t i = 0; i < Stride; ++i)
    if (FSegue[i] >= 0 && (FMudou[i] || FMudou[static_cast<size_t>(FSegue[i])])) Seguir(r, i, origem[i]);
  if (aMudadas)
    for (size_t i = 0; i < Stride; ++i) (*aMudadas)[i] = FMudou[i];
}

void TDataStore::GravarTocadas(uint32_t r, const TCell* origem, const uint8_t* estado, uint8_t tocada,
                               std::vector<bool>& aMudadas) {
  for (size_t i = 0; i < Stride; ++i) {
    if (estado[i] != tocada) {
      aMudadas[i] = false;
    } else if (FSegue.empty()) {
      aMudadas[i] = FColunas[i].Gravar(r, origem[i]);
    } else {
      // A leader written first keeps its followers' values; a follower is read after it.
      aMudadas[i] = !Iguais(Celula(r, i), origem[i]);
      if (aMudadas[i]) GravarCelula(r, i, origem[i]);
    }
  }
}

void TDataStore::GravarCelula(uint32_t r, size_t col, const TCell& c) {
  if (FSegue.empty()) {
    FColunas[col].Gravar(r, c);
    return;
  }
  if (FSegue[col] >= 0) {
    Seguir(r, col, c);
    return;
  }
  if (FColunas[col].Cheio()) SoltarSeguidoras(col);
  // Its followers keep their values while it moves.
  std::vector<std::pair<size_t, TCell>> seguidoras;
  for (size_t j = 0; j < Stride; ++j)
    if (FSegue[j] == static_cast<int32_t>(col)) seguidoras.emplace_back(j, Celula(r, j));
  FColunas[col].Gravar(r, c);
  for (const auto& [j, v] : seguidoras) Seguir(r, j, v);
}

TCell TDataStore::CelulaSeguidora(uint32_t r, size_t col) const {
  const uint32_t ka = FColunas[static_cast<size_t>(FSegue[col])].CodigoEm(r);
  return FColunas[col].Valor(FSeguidoras[col].Mapa[ka]);
}

void TDataStore::Seguir(uint32_t r, size_t col, const TCell& c) {
  TColunaDados& b = FColunas[col];
  if (!b.Cheio()) {
    const uint32_t ka = FColunas[static_cast<size_t>(FSegue[col])].CodigoEm(r);
    std::vector<uint32_t>& mapa = FSeguidoras[col].Mapa;
    // The value the leader's code maps to already: no look-up in the dictionary.
    if (ka < mapa.size() && mapa[ka] != UINT32_MAX && Iguais(b.Valor(mapa[ka]), c)) return;
    const uint32_t kb = b.Codigo(c);
    if (ka >= mapa.size()) mapa.resize(ka + 1, UINT32_MAX);
    if (mapa[ka] == UINT32_MAX) mapa[ka] = kb;
    if (mapa[ka] == kb) return;
  }
  const bool novo = r == FLinhas;
  Soltar(col);
  if (novo)
    b.Acrescentar(c);
  else
    b.Gravar(r, c);
}

void TDataStore::Soltar(size_t col) {
  TColunaDados& b = FColunas[col];
  const TColunaDados& a = FColunas[static_cast<size_t>(FSegue[col])];
  const std::vector<uint32_t>& mapa = FSeguidoras[col].Mapa;
  b.SemCodigos();
  for (uint32_t r = 0; r < FLinhas; ++r) {
    const uint32_t ka = a.CodigoEm(r);
    // A row whose leader has a code not mapped yet is the row being written: any code will do.
    b.AcrescentarCodigo(ka < mapa.size() && mapa[ka] != UINT32_MAX ? mapa[ka] : 0);
  }
  FSegue[col] = -1;
  FSeguidoras[col].Mapa = {};
}

void TDataStore::SoltarSeguidoras(size_t lider) {
  for (size_t j = 0; j < Stride; ++j)
    if (FSegue[j] == static_cast<int32_t>(lider)) Soltar(j);
}

void TDataStore::Agrupar() {
  FSegue.assign(Stride, -1);
  FSeguidoras.assign(Stride, {});
  // A column of one value costs no byte a row: neither it nor a leader of it is worth a look.
  std::vector<size_t> colunas;
  for (size_t i = 0; i < Stride; ++i)
    if (FColunas[i].Dicionario() && FColunas[i].Distintos() > 1) colunas.push_back(i);
  std::stable_sort(colunas.begin(), colunas.end(),
                   [this](size_t x, size_t y) { return FColunas[x].Distintos() > FColunas[y].Distintos(); });
  std::vector<bool> lider(Stride, false);
  std::vector<uint32_t> mapa;
  bool algum = false;
  // Each column follows the column of the most values it depends on, looked at from the most
  // values down: the account leads its code and descriptions, not one of them the others.
  for (const size_t b : colunas) {
    if (lider[b]) continue;
    for (const size_t a : colunas) {
      if (FColunas[a].Distintos() < FColunas[b].Distintos()) break;
      // A leader of nearly as many values as rows would seem to lead every column.
      if (a == b || FSegue[a] >= 0 || FColunas[a].Distintos() * 16 > FLinhas) continue;
      mapa.assign(FColunas[a].Distintos(), UINT32_MAX);
      bool segue = true;
      for (uint32_t r = 0; segue && r < FLinhas; ++r) {
        uint32_t& k = mapa[FColunas[a].CodigoEm(r)];
        const uint32_t kb = FColunas[b].CodigoEm(r);
        if (k == UINT32_MAX) k = kb;
        segue = k == kb;
      }
      if (!segue) continue;
      FSegue[b] = static_cast<int32_t>(a);
      FSeguidoras[b].Mapa = mapa;
      FColunas[b].SemCodigos();
      lider[a] = true;
      algum = true;
      break;
    }
  }
  if (!algum) {
    FSegue.clear();
    FSeguidoras.clear();
  }
}

}  // namespace nFramework
