#include "UlmoEsfingeOnlineClasses_U.h"

#include <cstdint>
#include <cstring>

#include <nlohmann/json.hpp>

namespace nUlmoEsfingeOnline {

using TJson = nlohmann::ordered_json;

namespace {

// Texts that are not valid UTF-8 are sent with the invalid bytes replaced, not refused.
std::string Serializar(const TJson& j) { return j.dump(-1, ' ', false, TJson::error_handler_t::replace); }

// Writes at p and gives the end; at most 20 bytes.
char* Inteiro(char* p, long long v) {
  char t[24];
  char* q = t + sizeof t;
  const bool negativo = v < 0;
  unsigned long long u = negativo ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  do {
    *--q = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u);
  if (negativo) *--q = '-';
  const size_t n = static_cast<size_t>(t + sizeof t - q);
  std::memcpy(p, q, n);
  return p + n;
}

void Inteiro(std::string& s, long long v) {
  char t[24];
  s.append(t, static_cast<size_t>(Inteiro(t, v) - t));
}

// Appends the text before a value: the punctuation and the quoted key, then the colon, written
// as one literal so that its length is known when compiled.
template <size_t N>
void Chave(std::string& s, const char (&pedaco)[N]) {
  s.append(pedaco, N - 1);
}
template <size_t N>
char* Chave(char* p, const char (&pedaco)[N]) {
  std::memcpy(p, pedaco, N - 1);
  return p + N - 1;
}

// The length of the well-formed UTF-8 character at i (no overlong forms, surrogates or code
// points past U+10FFFF), as nlohmann's decoder reads it; 0 when it is not one.
size_t CaractereUtf8(std::string_view v, size_t i) {
  const size_t n = v.size();
  auto byte = [&](size_t k) { return static_cast<unsigned char>(v[k]); };
  auto cont = [&](size_t k, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
    return k < n && byte(k) >= lo && byte(k) <= hi;
  };
  const unsigned char c = byte(i);
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
    return cont(i + 1, lo, hi) && cont(i + 2) ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    const unsigned char lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
    return cont(i + 1, lo, hi) && cont(i + 2) && cont(i + 3) ? 4 : 0;
  }
  return 0;
}

// Whether none of the eight bytes is past ASCII, a control character, a quote or a backslash
// (a byte below n, for bytes below 0x80: the borrow trick, exact as a yes or no).
bool Simples(uint64_t w) {
  constexpr uint64_t kUns = 0x0101010101010101ull, kAltos = 0x8080808080808080ull;
  auto abaixo = [](uint64_t x, uint64_t n) { return ((x - kUns * n) & ~x & kAltos) != 0; };
  return (w & kAltos) == 0 && !abaixo(w, 0x20) && !abaixo(w ^ (kUns * '"'), 1) && !abaixo(w ^ (kUns * '\\'), 1);
}

// The most a text takes as a JSON literal: an escape is six bytes for one, a replaced byte three.
size_t MaximoTextoJson(std::string_view v) { return 6 * v.size() + 2; }

// Writes the literal at p, which has room for MaximoTextoJson(v) bytes, and gives the end.
char* TextoJson(char* p, std::string_view v) {
  // Well-formed text is escaped here as nlohmann does (only quotes, backslashes and control
  // characters; other bytes as they are), in one pass; anything else goes through nlohmann
  // itself, whose handling of invalid UTF-8 is what the court has always received.
  static const char* const kHex = "0123456789abcdef";
  char* const inicio = p;
  *p++ = '"';
  size_t limpo = 0;
  for (size_t i = 0; i < v.size();) {
    // Eight plain bytes at a time: no high bit, control character, quote or backslash.
    uint64_t w;
    while (i + 8 <= v.size() && (std::memcpy(&w, v.data() + i, 8), Simples(w))) i += 8;
    if (i == v.size()) break;
    const unsigned char c = static_cast<unsigned char>(v[i]);
    if (c >= 0x80) {
      const size_t k = CaractereUtf8(v, i);
      if (k == 0) {
        const std::string j = Serializar(TJson(std::string(v)));
        std::memcpy(inicio, j.data(), j.size());
        return inicio + j.size();
      }
      i += k;
      continue;
    }
    if (c >= 0x20 && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    std::memcpy(p, v.data() + limpo, i - limpo);
    p += i - limpo;
    limpo = ++i;
    *p++ = '\\';
    switch (c) {
      case '"': *p++ = '"'; break;
      case '\\': *p++ = '\\'; break;
      case '\b': *p++ = 'b'; break;
      case '\f': *p++ = 'f'; break;
      case '\n': *p++ = 'n'; break;
      case '\r': *p++ = 'r'; break;
      case '\t': *p++ = 't'; break;
      default:
        *p++ = 'u';
        *p++ = '0';
        *p++ = '0';
        *p++ = kHex[c >> 4];
        *p++ = kHex[c & 15];
    }
  }
  if (limpo < v.size()) std::memcpy(p, v.data() + limpo, v.size() - limpo);
  p += v.size() - limpo;
  *p++ = '"';
  return p;
}

}  // namespace

void EscreverTextoJson(std::string& s, std::string_view v) {
  const size_t antes = s.size();
  s.resize(antes + MaximoTextoJson(v));
  s.resize(static_cast<size_t>(TextoJson(s.data() + antes, v) - s.data()));
}

const std::vector<TCampoJson>& CamposJson() {
  static const std::vector<TCampoJson> campos = {
      {"contasContabeis", "anoCriacao", false},        {"contasContabeis", "codigoAgencia", false},
      {"contasContabeis", "codigoBanco", false},       {"contasContabeis", "codigoConta", false},
      {"contasContabeis", "codigoContaContabil", false}, {"contasContabeis", "codigoContaSintetica", false},
      {"contasContabeis", "descricaoConta", true},     {"contasContabeis", "indicativoContaAnalitica", false},
      {"contasContabeis", "nomeConta", true},          {"contasContabeis", "numeroNivel", false},
      {"contasContabeis", "tipoConta", false},         {"contasContabeis", "tipoNaturezaSaldo", false},
      {"lancamentosContabeis", "anoCriacao", false},   {"lancamentosContabeis", "codigoContaContabil", false},
      {"lancamentosContabeis", "dataLancamento", false}, {"lancamentosContabeis", "historicoLancamento", true},
      {"lancamentosContabeis", "numeroSequencial", false}, {"lancamentosContabeis", "numeroSlip", false},
      {"lancamentosContabeis", "tipoLancamento", false}, {"lancamentosContabeis", "tipoMovimentoContabil", false},
      {"lancamentosContabeis", "valorLancamento", false}};
  return campos;
}

void EscreverJson(std::string& s, const TContaContabil& c) {
  Chave(s, "{\"anoCriacao\":");
  Inteiro(s, c.FAnoCriacao);
  Chave(s, ",\"codigoAgencia\":");
  Inteiro(s, c.FCodigoAgencia);
  Chave(s, ",\"codigoBanco\":");
  Inteiro(s, c.FCodigoBanco);
  Chave(s, ",\"codigoConta\":");
  Inteiro(s, c.FCodigoConta);
  Chave(s, ",\"codigoContaContabil\":");
  EscreverTextoJson(s, c.FCodigoContaContabil);
  Chave(s, ",\"codigoContaSintetica\":");
  EscreverTextoJson(s, c.FCodigoContaSintetica);
  Chave(s, ",\"descricaoConta\":");
  EscreverTextoJson(s, c.FDescricaoConta);
  Chave(s, ",\"indicativoContaAnalitica\":");
  EscreverTextoJson(s, c.FIndicativoContaAnalitica);
  Chave(s, ",\"nomeConta\":");
  EscreverTextoJson(s, c.FNomeConta);
  Chave(s, ",\"numeroNivel\":");
  Inteiro(s, c.FNumeroNivel);
  Chave(s, ",\"tipoConta\":");
  Inteiro(s, c.FTipoConta);
  Chave(s, ",\"tipoNaturezaSaldo\":");
  Inteiro(s, c.FTipoNaturezaSaldo);
  s += '}';
}

void EscreverJson(std::string& s, const TLancamentoContabil& l) {
  // Millions of entries: the object is written through a pointer into room made once.
  static constexpr char kChaves[] =
      "{\"anoCriacao\":,\"codigoContaContabil\":,\"dataLancamento\":,\"historicoLancamento\":,"
      "\"numeroSequencial\":,\"numeroSlip\":,\"tipoLancamento\":,\"tipoMovimentoContabil\":,\"valorLancamento\":}";
  const size_t antes = s.size();
  s.resize(antes + sizeof kChaves + 4 * 20 + MaximoTextoJson(l.FCodigoContaContabil) +
           MaximoTextoJson(l.FDataLancamento) + MaximoTextoJson(l.FHistoricoLancamento) +
           MaximoTextoJson(l.FNumeroSlip) + MaximoTextoJson(l.FValorLancamento));
  char* p = s.data() + antes;
  p = Chave(p, "{\"anoCriacao\":");
  p = Inteiro(p, l.FAnoCriacao);
  p = Chave(p, ",\"codigoContaContabil\":");
  p = TextoJson(p, l.FCodigoContaContabil);
  p = Chave(p, ",\"dataLancamento\":");
  p = TextoJson(p, l.FDataLancamento);
  p = Chave(p, ",\"historicoLancamento\":");
  p = TextoJson(p, l.FHistoricoLancamento);
  p = Chave(p, ",\"numeroSequencial\":");
  p = Inteiro(p, l.FNumeroSequencial);
  p = Chave(p, ",\"numeroSlip\":");
  p = TextoJson(p, l.FNumeroSlip);
  p = Chave(p, ",\"tipoLancamento\":");
  p = Inteiro(p, l.FTipoLancamento);
  p = Chave(p, ",\"tipoMovimentoContabil\":");
  p = Inteiro(p, l.FTipoMovimentoContabil);
  p = Chave(p, ",\"valorLancamento\":");
  p = TextoJson(p, l.FValorLancamento);
  *p++ = '}';
  s.resize(static_cast<size_t>(p - s.data()));
}

TEscritorLote::TEscritorLote(std::string& saida, int anoMes, std::string_view contasJson, int quantidadeContas)
    : FSaida(saida), FContas(quantidadeContas) {
  Chave(FSaida, "{\"anoMes\":");
  Inteiro(FSaida, anoMes);
  Chave(FSaida, ",\"contasContabeis\":");
  FSaida += '[';
  FSaida += contasJson;
  Chave(FSaida, "],\"lancamentosContabeis\":");
  FSaida += '[';
}

void TEscritorLote::Lancamento(const TLancamentoContabil& l) {
  if (FLancamentos++) FSaida += ',';
  EscreverJson(FSaida, l);
}

void TEscritorLote::Fechar() { FSaida += "]}"; }

std::string ObjectToJsonString(const TContaContabil& AObj) {
  std::string s;
  EscreverJson(s, AObj);
  return s;
}

std::string ObjectToJsonString(const TLancamentoContabil& AObj) {
  std::string s;
  EscreverJson(s, AObj);
  return s;
}

std::string ObjectToJsonString(const TEnvioLote& AObj) {
  std::string contas;
  for (size_t i = 0; i < AObj.FContasContabeis.size(); ++i) {
    if (i) contas += ',';
    EscreverJson(contas, AObj.FContasContabeis[i]);
  }
  std::string s;
  TEscritorLote lote(s, AObj.FAnoMes, contas, static_cast<int>(AObj.FContasContabeis.size()));
  for (const auto& l : AObj.FLancamentosContabeis) lote.Lancamento(l);
  lote.Fechar();
  return s;
}

std::string ObjectToJsonString(const TFinalizaEnvioJson& AObj) {
  TJson j;
  j["chavePacote"] = AObj.FChavePacote;
  j["quantidadeContaContabil"] = AObj.FQuantidadeContaContabil;
  j["quantidadeLancamentoContabil"] = AObj.FQuantidadeLancamentoContabil;
  return Serializar(j);
}

std::string ObjectToJsonString(const TCancelarEnvioJson& AObj) {
  TJson j;
  j["codigoRegistro"] = AObj.FCodigoRegistro;
  j["justificativa"] = AObj.FJustificativa;
  return Serializar(j);
}

}  // namespace nUlmoEsfingeOnline
