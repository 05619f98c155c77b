#include "UlmoEsfingeOnlineClasses_U.h"

#include <cstdint>
#include <cstring>

#include <nlohmann/json.hpp>

namespace nUlmoEsfingeOnline {

using TJson = nlohmann::ordered_json;

namespace {

// Texts that are not valid UTF-8 are sent with the invalid bytes replaced, not refused.
std::string Serializar(const TJson& j) { return j.dump(-1, ' ', false, TJson::error_handler_t::replace); }

void Inteiro(std::string& s, long long v) {
  char t[24];
  char* p = t + sizeof t;
  const bool negativo = v < 0;
  unsigned long long u = negativo ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  do {
    *--p = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u);
  if (negativo) *--p = '-';
  s.append(p, static_cast<size_t>(t + sizeof t - p));
}

// Appends the text before a value: the punctuation and the quoted key, then the colon, written
// as one literal so that its length is known when compiled.
template <size_t N>
void Chave(std::string& s, const char (&pedaco)[N]) {
  s.append(pedaco, N - 1);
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

}  // namespace

void EscreverTextoJson(std::string& s, std::string_view v) {
  // Well-formed text is escaped here as nlohmann does (only quotes, backslashes and control
  // characters; other bytes as they are), in one pass; anything else goes through nlohmann
  // itself, whose handling of invalid UTF-8 is what the court has always received.
  static const char* const kHex = "0123456789abcdef";
  const size_t antes = s.size();
  s += '"';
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
        s.resize(antes);
        s += Serializar(TJson(std::string(v)));
        return;
      }
      i += k;
      continue;
    }
    if (c >= 0x20 && c != '"' && c != '\\') {
      ++i;
      continue;
    }
    s.append(v.data() + limpo, i - limpo);
    limpo = ++i;
    switch (c) {
      case '"': s += "\\\""; break;
      case '\\': s += "\\\\"; break;
      case '\b': s += "\\b"; break;
      case '\f': s += "\\f"; break;
      case '\n': s += "\\n"; break;
      case '\r': s += "\\r"; break;
      case '\t': s += "\\t"; break;
      default:
        s += "\\u00";
        s += kHex[c >> 4];
        s += kHex[c & 15];
    }
  }
  s.append(v.data() + limpo, v.size() - limpo);
  s += '"';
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
  Chave(s, "{\"anoCriacao\":");
  Inteiro(s, l.FAnoCriacao);
  Chave(s, ",\"codigoContaContabil\":");
  EscreverTextoJson(s, l.FCodigoContaContabil);
  Chave(s, ",\"dataLancamento\":");
  EscreverTextoJson(s, l.FDataLancamento);
  Chave(s, ",\"historicoLancamento\":");
  EscreverTextoJson(s, l.FHistoricoLancamento);
  Chave(s, ",\"numeroSequencial\":");
  Inteiro(s, l.FNumeroSequencial);
  Chave(s, ",\"numeroSlip\":");
  EscreverTextoJson(s, l.FNumeroSlip);
  Chave(s, ",\"tipoLancamento\":");
  Inteiro(s, l.FTipoLancamento);
  Chave(s, ",\"tipoMovimentoContabil\":");
  Inteiro(s, l.FTipoMovimentoContabil);
  Chave(s, ",\"valorLancamento\":");
  EscreverTextoJson(s, l.FValorLancamento);
  s += '}';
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
