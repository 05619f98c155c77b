#include "HTTP_U.h"

#include <curl/curl.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "Encoding_U.h"
#include "Exceptions_U.h"
#include "TextoMensagem_U.h"
#include "SegurancaHTTP_U.h"

namespace nFramework {

namespace {

void IniciarCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct TCurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct TSListDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

std::string TextoStatus(long aStatus) {
  switch (aStatus) {
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 422: return "Unprocessable Entity";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "";
  }
}

// Hands curl the body of a TCorpoArquivo: the text before, the file's bytes, the text after.
class TLeitorCorpoArquivo {
 public:
  explicit TLeitorCorpoArquivo(const TCorpoArquivo& aCorpo) : FCorpo(aCorpo) {
    FArquivo = std::fopen(aCorpo.Arquivo.c_str(), "rb");
    struct stat st {};
    if (!FArquivo || ::fstat(::fileno(FArquivo), &st) != 0)
      Falhar("Não foi possível abrir o arquivo \"" + CitarCaminho(aCorpo.Arquivo) + "\" para o envio: " +
             DescricaoErroSistema(errno));
    if (static_cast<uint64_t>(st.st_size) != aCorpo.Tamanho)
      Falhar("O arquivo \"" + CitarCaminho(aCorpo.Arquivo) + "\" mudou de tamanho antes do envio e não foi enviado.");
  }
  ~TLeitorCorpoArquivo() {
    if (FArquivo) std::fclose(FArquivo);
  }
  TLeitorCorpoArquivo(const TLeitorCorpoArquivo&) = delete;
  TLeitorCorpoArquivo& operator=(const TLeitorCorpoArquivo&) = delete;

  curl_off_t Tamanho() const {
    return static_cast<curl_off_t>(FCorpo.Antes.size() + FCorpo.Tamanho + FCorpo.Depois.size());
  }
  const std::string& Erro() const { return FErro; }

  static size_t LerParaCurl(char* aDestino, size_t aTamanho, size_t aItens, void* aEu) {
    return static_cast<TLeitorCorpoArquivo*>(aEu)->Ler(aDestino, aTamanho * aItens);
  }
  // curl goes back to the start to send the body again (a reused connection closed under it).
  static int Voltar(void* aEu, curl_off_t aPosicao, int aOrigem) {
    auto* eu = static_cast<TLeitorCorpoArquivo*>(aEu);
    if (aPosicao != 0 || aOrigem != SEEK_SET || std::fseek(eu->FArquivo, 0, SEEK_SET) != 0) return CURL_SEEKFUNC_CANTSEEK;
    eu->FPosicao = 0;
    return CURL_SEEKFUNC_OK;
  }

 private:
  [[noreturn]] static void Falhar(const std::string& aMensagem) { throw EFileError(aMensagem); }

  size_t Ler(char* aDestino, size_t aMax) {
    size_t n = 0;
    auto texto = [&](const std::string& t, uint64_t inicio) {
      while (n < aMax && FPosicao >= inicio && FPosicao < inicio + t.size()) {
        const size_t k = std::min<uint64_t>(aMax - n, inicio + t.size() - FPosicao);
        std::memcpy(aDestino + n, t.data() + (FPosicao - inicio), k);
        n += k;
        FPosicao += k;
      }
    };
    texto(FCorpo.Antes, 0);
    const uint64_t inicioArquivo = FCorpo.Antes.size(), fimArquivo = inicioArquivo + FCorpo.Tamanho;
    if (n < aMax && FPosicao >= inicioArquivo && FPosicao < fimArquivo) {
      const size_t k = std::min<uint64_t>(aMax - n, fimArquivo - FPosicao);
      const size_t lidos = std::fread(aDestino + n, 1, k, FArquivo);
      if (lidos != k) {
        FErro = "Erro ao ler o arquivo \"" + CitarCaminho(FCorpo.Arquivo) + "\" durante o envio: " +
                (std::ferror(FArquivo) ? DescricaoErroSistema(errno) : std::string("o arquivo ficou menor"));
        return CURL_READFUNC_ABORT;
      }
      n += k;
      FPosicao += k;
    }
    texto(FCorpo.Depois, fimArquivo);
    return n;
  }

  const TCorpoArquivo& FCorpo;
  std::FILE* FArquivo = nullptr;
  uint64_t FPosicao = 0;
  std::string FErro;
};

bool EhControle(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b < 0x20 || b == 0x7F;
}

}  // namespace

std::string TextoRespostaUtf8(std::string aCorpo) {
  try {
    ValidarUtf8(aCorpo);
    return aCorpo;
  } catch (const EFileError&) {
  }
  // Windows-1252 leaves five bytes undefined; Latin-1 reads them as C1 controls.
  auto indefinido = [](unsigned char b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; };
  std::string r;
  r.reserve(aCorpo.size() + aCorpo.size() / 4);
  size_t ini = 0;
  for (size_t i = 0; i <= aCorpo.size(); ++i) {
    if (i < aCorpo.size() && !indefinido(static_cast<unsigned char>(aCorpo[i]))) continue;
    r += Windows1252ToUtf8(std::string_view(aCorpo).substr(ini, i - ini));
    if (i < aCorpo.size()) {
      r += static_cast<char>(0xC2);
      r += aCorpo[i];
    }
    ini = i + 1;
  }
  return r;
}

bool TemCaractereControle(std::string_view aTexto) {
  for (char c : aTexto)
    if (EhControle(c)) return true;
  return false;
}

void VerificarCabecalho(std::string_view aNome, std::string_view aValor) {
  bool nomeValido = !aNome.empty() && !TemCaractereControle(aNome);
  for (char c : aNome) nomeValido = nomeValido && c != ':' && c != ' ';
  if (!nomeValido) throw EnHTTPError("Nome de cabeçalho HTTP inválido: " + CitarValor(aNome) + ".");
  if (TemCaractereControle(aValor))
    throw EnHTTPError("O valor do cabeçalho HTTP \"" + std::string(aNome) +
                      "\" contém uma quebra de linha ou outro caractere de controle e não foi enviado.");
}

TnHTTP::TnHTTP() { IniciarCurl(); }

void TnHTTP::SetSSLV3() { FSSL = true; }

void TnHTTP::AddToHeader(std::string_view aNome, std::string_view aValor) {
  VerificarCabecalho(aNome, aValor);
  FHeaders.emplace_back(std::string(aNome), std::string(aValor));
}

std::string TnHTTP::Post(const std::string& aUrl, std::string_view aCorpo) { return Executar("POST", aUrl, aCorpo); }

std::string TnHTTP::Post(const std::string& aUrl, const TCorpoArquivo& aCorpo) {
  return Executar("POST", aUrl, {}, &aCorpo);
}

std::string TnHTTP::Get(const std::string& aUrl) { return Executar("GET", aUrl, {}); }

std::string TnHTTP::Executar(const std::string& aMetodo, const std::string& aUrl, std::string_view aCorpo,
                             const TCorpoArquivo* aArquivo) {
  VerificarEnderecoSeguro(aUrl);
  std::unique_ptr<CURL, TCurlDeleter> curl(curl_easy_init());
  if (!curl) throw EnHTTPError("Não foi possível iniciar a conexão HTTP.");
  CURL* c = curl.get();

  std::unique_ptr<curl_slist, TSListDeleter> headers;
  auto addHeader = [&headers](const std::string& linha) {
    curl_slist* nova = curl_slist_append(headers.get(), linha.c_str());
    if (!nova) throw EnHTTPError("Não foi possível montar o cabeçalho HTTP.");
    headers.release();
    headers.reset(nova);
  };
  for (const auto& [nome, valor] : FHeaders) addHeader(nome + ": " + valor);
  if (!FContentType.empty()) addHeader("Content-Type: " + FContentType);
  // An empty Expect keeps curl from waiting for a "100 Continue" on larger bodies.
  addHeader("Expect:");

  TCorpoLimitado corpo;
  corpo.Max = FMaxResposta;
  char erro[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(c, CURLOPT_URL, aUrl.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  ReceberCorpoLimitado(c, corpo);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, FConnectTimeout);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, FTimeoutTotal);
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  ConfigurarCaExtra(c, FCaExtra);
  if (FSSL) curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  std::unique_ptr<TLeitorCorpoArquivo> leitor;
  if (aMetodo == "POST" && aArquivo) {
    leitor = std::make_unique<TLeitorCorpoArquivo>(*aArquivo);
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, leitor->Tamanho());
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &TLeitorCorpoArquivo::LerParaCurl);
    curl_easy_setopt(c, CURLOPT_READDATA, leitor.get());
    // A package is tens of megabytes: larger pieces, fewer calls.
    curl_easy_setopt(c, CURLOPT_UPLOAD_BUFFERSIZE, 512L * 1024);
    curl_easy_setopt(c, CURLOPT_SEEKFUNCTION, &TLeitorCorpoArquivo::Voltar);
    curl_easy_setopt(c, CURLOPT_SEEKDATA, leitor.get());
  } else if (aMetodo == "POST") {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(aCorpo.size()));
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, aCorpo.data());
  } else {
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  }

  CURLcode rc = curl_easy_perform(c);
  if (leitor && !leitor->Erro().empty()) throw EFileError(leitor->Erro());
  if (rc != CURLE_OK) FalharCurl(c, rc, erro, aUrl, FTimeoutTotal, corpo, FNomeResposta);
  std::string resposta = TextoRespostaUtf8(std::move(corpo.Texto));
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  FResponseCode = static_cast<int>(status);
  // A redirect is not followed: the call did not do what was asked of it.
  if (status < 200 || status >= 300) {
    std::string texto = "HTTP/1.1 " + std::to_string(status);
    std::string razao = TextoStatus(status);
    if (!razao.empty()) texto += " " + razao;
    throw EIdHTTPProtocolException(FResponseCode, resposta, texto);
  }
  return resposta;
}

}  // namespace nFramework
