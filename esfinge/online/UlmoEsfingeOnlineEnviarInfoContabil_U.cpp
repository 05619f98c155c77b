#include "UlmoEsfingeOnlineEnviarInfoContabil_U.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <future>
#include <thread>

#include "Classes_U.h"
#include "ClientDataSet_U.h"
#include "Clock_U.h"
#include "ControleMensagem_U.h"
#include "DateUtils_U.h"
#include "Exceptions_U.h"
#include "FileUtils_U.h"
#include "FormatUtils_U.h"
#include "HTTP_U.h"
#include "SQL_U.h"
#include "TextoMensagem_U.h"
#include "UlmoEsfingeOnlineCopias_U.h"
#include "UlmoEsfingeOnlineFactory_U.h"
#include "UlmoEsfingeOnlineFuncoes_U.h"

namespace nUlmoEsfingeOnline {

using namespace nFramework;

namespace {

const char* const MsgSemPerfil =
    "Para envio de Registros Contábeis, é necessário no TCE/SC ter o perfil e-Sfinge Online Registros Contábeis. "
    "Esta empresa, não possui cadastro com este perfil. Solicite ao usuário ADM UG Estadual que cadastre um usuário "
    "com este perfil.";

std::unique_ptr<TnHTTP> NovoHTTP(const std::string& AToken, const std::string& ANomeResposta) {
  auto http = TUlmoEsfingeFuncoes::NovoHTTP(ANomeResposta);
  http->AddToHeader("AUTH_TOKEN", AToken);
  return http;
}

// Months written while one goes out: each writer takes a processor, and its text another.
size_t LotesAdiante() { return std::clamp<size_t>(std::thread::hardware_concurrency() / 2, 1, 3); }

}  // namespace

std::shared_ptr<IEnviarInfoContabil> TUlmoEsfingeOnlineEnviarInfoContabil::New() {
  return std::make_shared<TUlmoEsfingeOnlineEnviarInfoContabil>();
}

IEnviarInfoContabil& TUlmoEsfingeOnlineEnviarInfoContabil::Config(const TRecConfig& AConfig) {
  FConfig = AConfig;
  return *this;
}

IEnviarInfoContabil& TUlmoEsfingeOnlineEnviarInfoContabil::DataSets(TClientDataSet& ACdsContaCtb,
                                                                     TClientDataSet& ACdsLctoCtb) {
  FCdsContaCtb = &ACdsContaCtb;
  FCdsLctoCtb = &ACdsLctoCtb;
  return *this;
}

IEnviarInfoContabil& TUlmoEsfingeOnlineEnviarInfoContabil::MsgTree(std::shared_ptr<ITreeMessager> AMsgTree) {
  FMsgTreeLista = std::move(AMsgTree);
  ControleMensagem().SetFraListaMensagemTree(FMsgTreeLista);
  ControleMensagem().Clear();
  if (FMsgTreeLista) FMsgTreeLista->Clear();
  return *this;
}

IEnviarInfoContabil& TUlmoEsfingeOnlineEnviarInfoContabil::Progresso(TnFraProgresso& AProgresso) {
  FProgresso = &AProgresso;
  return *this;
}

void TUlmoEsfingeOnlineEnviarInfoContabil::Mostrar(const std::string& ATexto) {
  if (FProgresso) FProgresso->MostrarTexto(ATexto);
}

void TUlmoEsfingeOnlineEnviarInfoContabil::Enviar() {
  if (!FCdsContaCtb || !FCdsLctoCtb) throw EInternalError("envio e-Sfinge online sem datasets");
  if (FProgresso) {
    FProgresso->SetEhCircular(true);
    FProgresso->MostrarTexto("Realizando envio dos dados, aguarde...");
  }
  // The court may echo them in a reply.
  TCredenciaisOcultas credenciais{FConfig.CodigoAcesso, FConfig.Senha};
  try {
    // The packages first: with nothing to send there is no login, which would replace the
    // company's stored token for nothing.
    Mostrar("Carregando dados para envio...");
    FDados = Factory()->GerarDadosEnvio();
    FDados->Config(FConfig).DataSets(*FCdsContaCtb, *FCdsLctoCtb).Executar();
    VerificarLotes();

    // A run that cannot keep its copies safely sends nothing, and does not log in for it.
    PastaCopias();
    DiasCopias();

    Mostrar("Gerando Token...");
    FToken = Factory()->GerarToken()->Config(FConfig).Token();
    credenciais.Adicionar(FToken);

    EnviarLotes();
  } catch (const std::exception& e) {
    ControleMensagem().AddErro(e.what());
  }
  FDados.reset();
  if (FProgresso) {
    FProgresso->SetEhCircular(false);
    FProgresso->Hide();
  }
}

void TUlmoEsfingeOnlineEnviarInfoContabil::VerificarLotes() {
  // The months a run can send: those of the period up to the current one.
  const TDateTime primeiro = StartOfTheMonth(FConfig.CompetenciaInicial);
  const TDateTime ultimo = StartOfTheMonth(std::min(FConfig.CompetenciaFinal, Now()));
  auto mes = [](TDateTime d) { return FormatDateTime("mm/yyyy", d); };
  const std::string meses = "de " + mes(primeiro) + " a " + mes(ultimo);

  // Counted as the packages' months were looked for: entries marked outside those months go in
  // no package.
  const TLctosMarcados& lidos = FDados->LctosMarcados();
  if (FDados->Meses().empty()) {
    if (lidos.Quantidade == 0 && FCdsContaCtb->IsEmpty()) throw Exception("Nenhum registro marcado para envio.");
    if (lidos.Quantidade == 0)
      throw Exception("Nenhum lançamento marcado para envio. O e-Sfinge online recebe as contas marcadas junto com os "
                      "lançamentos de cada mês: marque os lançamentos dos meses a enviar.");
    if (primeiro > ultimo)
      throw Exception("Nenhum mês a enviar: o período começa em " + mes(primeiro) + ", depois do mês atual (" +
                      mes(StartOfTheMonth(Now())) + ").");
    throw Exception("Nenhum mês a enviar: nenhum dos lançamentos marcados é de um mês " + meses +
                    " (os meses do período até o mês atual).");
  }
  if (lidos.Fora > 0) {
    std::string numeros;
    for (size_t i = 0; i < lidos.PrimeirosFora.size(); ++i) numeros += (i ? ", " : "") + lidos.PrimeirosFora[i];
    if (lidos.Fora > 10) numeros += " e outros " + std::to_string(lidos.Fora - 10);
    const bool um = lidos.Fora == 1;
    ControleMensagem().AddAviso(std::to_string(lidos.Fora) +
                                (um ? " lançamento marcado não é" : " lançamentos marcados não são") + " de um mês " +
                                meses + (um ? " e não vai" : " e não vão") + " no envio (Número Seqüencial " + numeros +
                                ").");
  }
}

// No month's package is whole in memory: each is written into its copy as its rows are read,
// and sent from the copy. While a month goes to the court, the next months' copies are written
// and synced, each on a thread of its own over a cursor of its own, kept out of sight until
// their turn: the run's messages, their order and what a failure or a cancel leaves behind are
// those of one month after the other.
void TUlmoEsfingeOnlineEnviarInfoContabil::EnviarLotes() {
  const std::vector<int>& meses = FDados->Meses();
  const size_t aFrente = LotesAdiante();
  // One key for the whole run, replaced by each start reply.
  std::string chavePacote;
  // The months started and not yet taken, in order. Gone, they wait for their writers and
  // remove their copies.
  std::deque<TLoteAdiante> adiante;
  size_t iniciados = 0;
  for (size_t i = 0; i < meses.size(); ++i) {
    const std::string anoMes = std::to_string(meses[i]);
    // A cancel here drops the copies written ahead.
    Mostrar("Enviando Lote " + anoMes + "...");
    // The copies before this month's are under their names by now.
    for (; iniciados < meses.size() && iniciados <= i + aFrente; ++iniciados) {
      std::vector<std::string> reservadas;
      for (const TLoteAdiante& a : adiante) reservadas.push_back(a.Caminho);
      adiante.push_back(IniciarLote(meses[iniciados], reservadas));
    }
    TLoteGravado atual = adiante.front().Gravado.get();
    adiante.pop_front();
    if (atual.Erro) std::rethrow_exception(atual.Erro);
    // The copy under its name, then the court's calls, while the months after it are written.
    TRespostaLote resposta;
    try {
      const TCopiaLote copia = atual.Copia->Confirmar();
      resposta.CopiaGravada = true;
      resposta.CodigoRegistro = EnviarPacote(meses[i], copia, atual.Lote, chavePacote, resposta.Cancelado);
    } catch (...) {
      resposta.Erro = std::current_exception();
    }
    // A copy that could not be kept is a package that could not be written.
    if (!resposta.CopiaGravada) std::rethrow_exception(resposta.Erro);
    if (!atual.Lote.Aviso.empty()) ControleMensagem().AddAviso(atual.Lote.Aviso);
    if (resposta.Cancelado) ControleMensagem().AddAviso("Lote " + anoMes + ": Envio parcial cancelado.");
    if (resposta.Erro) std::rethrow_exception(resposta.Erro);
    GravarRecibo(meses[i], chavePacote, resposta.CodigoRegistro);
    ControleMensagem().AddConfirmacao("Lote " + anoMes + ": Envio parcial realizado com sucesso.");
  }
}

TUlmoEsfingeOnlineEnviarInfoContabil::TLoteAdiante TUlmoEsfingeOnlineEnviarInfoContabil::IniciarLote(
    int AAnoMes, const std::vector<std::string>& AReservadas) {
  TLoteAdiante a;
  try {
    // Named and given its cursor here, in the months' order; written on its own thread.
    a.Caminho = CaminhoNovaCopia(AReservadas);
    a.Gravado = std::async(std::launch::async, [escrever = FDados->LoteAParte(AAnoMes), caminho = a.Caminho] {
      TLoteGravado r;
      try {
        r.Copia = std::make_unique<TCopiaPendente>([&](IOutputSink& saida) { r.Lote = escrever(saida); }, caminho);
      } catch (...) {
        r.Erro = std::current_exception();
      }
      return r;
    });
  } catch (...) {
    // Raised in the month's turn, as when it was written then.
    std::promise<TLoteGravado> falha;
    TLoteGravado r;
    r.Erro = std::current_exception();
    falha.set_value(std::move(r));
    a.Gravado = falha.get_future();
  }
  return a;
}

std::string TUlmoEsfingeOnlineEnviarInfoContabil::EnviarPacote(int AAnoMes, const TCopiaLote& ACopia,
                                                               const TLoteJson& ALote, std::string& AChavePacote,
                                                               bool& ACancelado) const {
  const std::string anoMes = std::to_string(AAnoMes);
  const std::string& copia = ACopia.Caminho;
  const TCorpoArquivo corpo{"[", ACopia.Caminho, ACopia.Tamanho, "]"};
  // Start.
  try {
    const std::string nome = "do e-Sfinge ao início do envio";
    std::string resposta = NovoHTTP(FToken, nome)->Get(TUlmoEsfingeFuncoes::GetUrlIniciarEnvio(AAnoMes));
    // Without a key of its own the package would go out under the previous package's key.
    if (!TUlmoEsfingeFuncoes::LerChaveJson(resposta, "chavePacote", AChavePacote, nome))
      throw Exception("O e-Sfinge não retornou a chave do pacote.");
  } catch (...) {
    std::string d = TUlmoEsfingeFuncoes::TratarErroRequest();
    // The court's code may lie anywhere in its reply, past any cut of the message.
    if (TUlmoEsfingeFuncoes::ErroContem("UNAUTHORIZED")) throw Exception(MsgSemPerfil);
    throw Exception("Erro ao iniciar o envio. " + d);
  }

  // Partial send and finish; a failure of either cancels the partial send. A finish reply
  // without a receipt code is a failed finish: the package could never be listed nor cancelled
  // by its receipt, so it is cancelled now, while its key is at hand.
  std::string codigoRegistro;
  // The court may have finished the package without its receipt reaching us: a finish reply
  // lost, cut or unreadable.
  bool finalizacaoIncerta = false;
  try {
    NovoHTTP(FToken, "do e-Sfinge ao envio parcial")
        ->Post(TUlmoEsfingeFuncoes::GetUrlEnviarParcial(AChavePacote), corpo);
    TFinalizaEnvioJson fim{AChavePacote, ALote.QuantidadeContas, ALote.QuantidadeLancamentos};
    const std::string nome = "do e-Sfinge à finalização do envio";
    std::string respostaFinal;
    try {
      respostaFinal = NovoHTTP(FToken, nome)->Post(TUlmoEsfingeFuncoes::GetUrlFinalizarEnvio(), ObjectToJsonString(fim));
    } catch (...) {
      finalizacaoIncerta = TUlmoEsfingeFuncoes::RespostaPerdida();
      throw Exception("Erro ao finalizar o envio parcial. " + TUlmoEsfingeFuncoes::TratarErroRequest());
    }
    finalizacaoIncerta = true;
    bool comRecibo = false;
    try {
      comRecibo = TUlmoEsfingeFuncoes::LerChaveJson(respostaFinal, "codigoRegistroInformacao", codigoRegistro, nome);
    } catch (const Exception& e) {
      throw Exception(std::string("Erro ao finalizar o envio parcial. ") + e.what());
    }
    if (!comRecibo)
      throw Exception("Erro ao finalizar o envio parcial. O e-Sfinge não retornou o recibo de fechamento do pacote " +
                      AChavePacote + ".");
  } catch (...) {
    std::string erro = "Lote " + anoMes + ": Erro ao realizar envio parcial. " + TUlmoEsfingeFuncoes::TratarErroRequest();
    bool cancelado = false;
    try {
      NovoHTTP(FToken, "do e-Sfinge ao cancelamento do envio parcial")
          ->Post(TUlmoEsfingeFuncoes::GetUrlCancelarEnvioParcial(AChavePacote), "");
      cancelado = true;
    } catch (...) {
    }
    // Not cancelled, the package stays at the court in a state we cannot tell: the user must
    // look it up before sending the month again.
    if (!cancelado)
      erro = FimDeFrase(erro) + " O cancelamento do envio parcial também falhou: o pacote " + AChavePacote +
              (finalizacaoIncerta ? " pode ter ficado aberto ou finalizado no e-Sfinge"
                                  : " pode ter ficado aberto no e-Sfinge") +
              "; confira-o antes de reenviar o mês. Cópia do lote: " + copia + ".";
    ACancelado = cancelado;
    throw Exception(erro);
  }
  return codigoRegistro;
}

void TUlmoEsfingeOnlineEnviarInfoContabil::GravarRecibo(int AAnoMes, const std::string& AChavePacote,
                                                        const std::string& ACodigoRegistro) {
  const std::string anoMes = std::to_string(AAnoMes);
  // Receipt. The month is confirmed only once its receipt is kept.
  try {
    TRecDadosEnvio dados;
    dados.CodigoEmpresa = FConfig.CodigoEmpresa;
    dados.Competencia = TUlmoEsfingeFuncoes::ConverterAnoMesParaData(AAnoMes);
    dados.Seq = TUlmoEsfingeFuncoes::GetProximoSeqTceEsfingeOnlineEnvio(dados.CodigoEmpresa, dados.Competencia);
    dados.DataEnvio = PegarDataServidor();
    dados.Status = TnStatusEnvio::tsFinalizado;
    dados.ChavePacote = AChavePacote;
    dados.CodigoRegistroInformacao = ACodigoRegistro;
    Factory()->LoteEnviado()->Config(FConfig).Dados(dados).Gravar();
  } catch (const std::exception& e) {
    throw Exception("Erro ao gravar o recibo: Lote " + anoMes + ", chave do pacote " +
                    CitarMensagemTribunal(AChavePacote) + ", recibo " + CitarMensagemTribunal(ACodigoRegistro) + ": o lote está finalizado no e-Sfinge, mas o recibo não foi gravado. " + e.what());
  }
}

}  // namespace nUlmoEsfingeOnline
