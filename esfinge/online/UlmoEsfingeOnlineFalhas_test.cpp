// The online client against a court that fails each of its calls in each way a court or the
// network does: an error page, a refused login, a reply that never comes, a connection dropped
// halfway, a page that is not JSON, a reply in Latin-1 declared UTF-8. Whatever happens, a
// package the court finished has its receipt stored or the message says its state is unknown,
// nothing is confirmed that did not happen, and the message says what went wrong.
#include <gtest/gtest.h>

#include <set>

#include "BancoVazioTeste_U.h"
#include "Clock_U.h"
#include "Configuracao_U.h"
#include "ControleMensagem_U.h"
#include "FakeEsfingeOnline_U.h"
#include "FileUtils_U.h"
#include "SQL_U.h"
#include "Schema_U.h"
#include "TestFolder_U.h"
#include "UlmoEsfingeOnlineFactory_U.h"
#include "UlmoEsfingeOnlineFuncoes_U.h"

using namespace nFramework;
using namespace nUlmoEsfingeOnline;
using nUlmoEsfingeTeste::TFakeEsfingeOnline;
using TSabotagem = TFakeEsfingeOnline::TSabotagem;

namespace {


// What the user is told, per fault, when the call's failure ends the run.
const char* const Pagina500 = "<html><body><h1>HTTP Status 500 - Internal Server Error";
const char* const Sem401 = "Requisição Requer Autenticação!";
const char* const SemResposta = "sem resposta completa em 1 segundo (tempo limite esgotado";
const char* const Caiu = "a conexão caiu no meio da resposta, que chegou incompleta.";

// One company, one account, entries of January and February: two packages, the first finished
// before the fault hits the second.
class TCenario {
 public:
  TCenario() {
    RestaurarConfiguracao();
    FConexao = nFramework::AbrirBancoTeste();
    SetConexao(FConexao.get());
    AtualizarEsquema(*FConexao);
    FConexao->Driver().ExecuteScript("insert into EMPRESA values (1, 'A');");
    nConfig().UrlEsfingeOnline = FCorte.Url();
    nConfig().SetValor(ChaveTimeoutLeituraOnline, "1");
    SetDirTemp(FPasta.Path());
    SetClockFixo(EncodeDate(2024, 6, 10) + 0.5);
    FConfig = {1, 1, EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), "usr", "UG1", "Vendor", "Soft", "pw"};
    FContas.AddFieldDef("DATAINICIOPLANOTCE", TFieldType::ftDate);
    FContas.AddFieldDef("CODIGOCONTA", TFieldType::ftString, 50);
    FContas.AddFieldDef("NOMECONTA", TFieldType::ftString, 100);
    FContas.AddFieldDef("TIPOCONTACONTABIL", TFieldType::ftInteger);
    FContas.CreateDataSet();
    FContas.AppendRecord({TVariant::FromDate(EncodeDate(2023, 1, 1)), "1.1", "Caixa", 1});
    for (const char* f : {"NUMEROSLIP", "CODIGOCONTACONTABIL", "HISTORICOLANCAMENTO"})
      FLctos.AddFieldDef(f, TFieldType::ftString, 50);
    FLctos.AddFieldDef("NUMEROSEQUENCIAL", TFieldType::ftInteger);
    FLctos.AddFieldDef("VALORLANCAMENTO", TFieldType::ftFloat);
    FLctos.AddFieldDef("DATALANCAMENTO", TFieldType::ftDateTime);
    FLctos.CreateDataSet();
    FLctos.AppendRecord({"S1", "1.1", "Jan", 1, 10.0, TVariant::FromDate(EncodeDate(2024, 1, 20))});
    FLctos.AppendRecord({"S2", "1.1", "Fev", 2, 20.0, TVariant::FromDate(EncodeDate(2024, 2, 20))});
    ControleMensagem().SetFraListaMensagemTree(FArvore);
  }
  ~TCenario() {
    SetClockFixo(std::nullopt);
    SetDirTemp({});
    ControleMensagem().SetFraListaMensagemTree(nullptr);
    SetConexao(nullptr);
    RestaurarConfiguracao();
  }

  void Enviar() {
    Factory()->EnviarInfoContabil()->MsgTree(FArvore).Config(FConfig).DataSets(FContas, FLctos).Enviar();
  }
  // The stored receipt of the month: "KEY|RECEIPT|STATUS", empty when none.
  std::string Recibo(int aAnoMes) {
    TDateTime mes = TUlmoEsfingeFuncoes::ConverterAnoMesParaData(aAnoMes);
    TVariant v = PegarValorCampo("TCEESFINGEONLINEENVIO", "CHAVEPACOTE || '|' || CODIGOREGISTROINFORMACAO || '|' || STATUS",
                                 "COMPETENCIA = " + ValorParaSQL(TVariant::FromDate(mes), TFieldType::ftDate));
    return v.IsNull() ? std::string() : v.AsString();
  }
  int Recibos() { return PegarValorCampo("TCEESFINGEONLINEENVIO", "count(*)", "1=1").AsInteger(); }
  std::vector<std::string> Linhas() const {
    std::vector<std::string> r;
    for (const auto& n : FArvore->Raizes()) r.push_back(std::string(NomeTipoMensagem(n->Tipo)) + " " + n->Texto);
    return r;
  }
  std::string Erros() const {
    std::string r;
    for (const auto& l : Linhas())
      if (l.rfind("ERRO ", 0) == 0) r += l + "\n";
    return r;
  }

  // Every package the court finished has its receipt stored or an error naming its key says its
  // state is unknown; every stored receipt is one the court gave; every month confirmed is stored.
  void ConferirRecibos(const std::string& aCaso) {
    std::set<int> finalizados;
    for (const auto& p : FCorte.Pacotes()) {
      if (p.Estado != "finalizado") continue;
      finalizados.insert(p.AnoMes);
      const bool guardado = Recibo(p.AnoMes) == p.Chave + "|" + p.Recibo + "|1";
      const bool dito = Erros().find("o pacote " + p.Chave + " pode ter ficado aberto ou finalizado no e-Sfinge") !=
                        std::string::npos;
      EXPECT_TRUE(guardado || dito) << aCaso << ": recibo perdido do pacote " << p.Chave << "\n" << Erros();
    }
    const auto linhas = Linhas();
    for (int mes : {202401, 202402}) {
      if (!Recibo(mes).empty()) {
        EXPECT_TRUE(finalizados.count(mes)) << aCaso << ": recibo de um lote não finalizado";
      }
      const bool confirmado = std::count(linhas.begin(), linhas.end(),
                                         "OK Lote " + std::to_string(mes) + ": Envio parcial realizado com sucesso.");
      EXPECT_EQ(confirmado, !Recibo(mes).empty()) << aCaso << ": mês " << mes;
    }
  }

  TFakeEsfingeOnline FCorte;
  TTestFolder FPasta;
  std::unique_ptr<TnDMConexao> FConexao;
  TRecConfig FConfig;
  TClientDataSet FContas, FLctos;
  std::shared_ptr<TnMsgTreeLista> FArvore = std::make_shared<TnMsgTreeLista>();
};

struct TCaso {
  const char* Chamada;
  TSabotagem Sabotagem;
  // The error of the run, in part; empty: the run succeeds, both months confirmed.
  std::string Erro;
  // More the error must say: the unknown state of a package, the cancel that also failed.
  std::string Tambem = {};
  // The warning that the February partial send was cancelled.
  bool Cancelado = false;
};

const std::string Inicio = "Erro ao iniciar o envio. ";
const std::string Parcial = "Lote 202402: Erro ao realizar envio parcial. ";
const std::string Fim = Parcial + "Erro ao finalizar o envio parcial. ";
const std::string Incerto = "O cancelamento do envio parcial também falhou: o pacote PCT-202402-";
const std::string FimSimulado = Fim + "Falha simulada em finalizarEnvio";

// Sends January and February with the fault on a call of the February package (or on the run's
// login); for cancelarEnvioParcial the February finish fails first, so that the cancel is made.
void RodarEnvio(const std::vector<TCaso>& aCasos) {
  const std::string abertoOuFinalizado = " pode ter ficado aberto ou finalizado no e-Sfinge; confira-o antes de reenviar";
  const std::string aberto = " pode ter ficado aberto no e-Sfinge; confira-o antes de reenviar";
  for (const TCaso& c : aCasos) {
    const std::string caso = std::string(c.Chamada) + " com " + NomeSabotagem(c.Sabotagem);
    TCenario cenario;
    const int mes = std::string(c.Chamada) == "login" ? 0 : 202402;
    cenario.FCorte.Sabotar(c.Chamada, c.Sabotagem, mes, 1300);
    if (std::string(c.Chamada) == "cancelarEnvioParcial") cenario.FCorte.Falhar("finalizarEnvio", 202402, 400);
    cenario.Enviar();

    const std::string erros = cenario.Erros();
    if (c.Erro.empty()) {
      EXPECT_EQ(erros, "") << caso;
      EXPECT_EQ(cenario.Recibos(), 2) << caso;
    } else {
      EXPECT_NE(erros.find(c.Erro), std::string::npos) << caso << "\n" << erros;
      EXPECT_EQ(std::count(erros.begin(), erros.end(), '\n'), 1) << caso << "\n" << erros;
      if (!c.Tambem.empty()) {
        EXPECT_NE(erros.find(c.Tambem), std::string::npos) << caso << "\n" << erros;
      }
      if (c.Tambem == Incerto) {
        const bool depoisDoFim = std::string(c.Chamada) == "finalizarEnvio";
        EXPECT_NE(erros.find(depoisDoFim ? abertoOuFinalizado : aberto), std::string::npos) << caso << "\n" << erros;
        EXPECT_NE(erros.find("Cópia do lote: " + cenario.FPasta.Path().string()), std::string::npos) << caso;
      }
      // January went before the fault (except when the login failed).
      EXPECT_EQ(cenario.Recibos(), mes == 0 ? 0 : 1) << caso;
    }
    const auto linhas = cenario.Linhas();
    EXPECT_EQ(std::count(linhas.begin(), linhas.end(), "AVISO Lote 202402: Envio parcial cancelado."), c.Cancelado)
        << caso;
    cenario.ConferirRecibos(caso);
  }
}

// The cells not in the table are the faults mended, each in a test of its own below.
TEST(EsfingeOnlineFalhasTest, EverySendingCallFailingEveryWay) {
  RodarEnvio({
      {"login", TSabotagem::Erro500, std::string("Erro ao gerar o token. ") + Pagina500},
      {"login", TSabotagem::Erro401, std::string("Erro ao gerar o token. ") + Sem401},
      {"login", TSabotagem::Atraso, SemResposta},
      {"login", TSabotagem::Queda, Caiu},
      {"login", TSabotagem::Malformada, "Erro ao gerar o token. A resposta do login não é um objeto JSON."},
      {"iniciarEnvio", TSabotagem::Erro500, Inicio + Pagina500},
      {"iniciarEnvio", TSabotagem::Erro401, Inicio + Sem401},
      // The court may have opened a package; nothing went into it.
      {"iniciarEnvio", TSabotagem::Atraso, Inicio + "Falha na comunicação com "},
      {"iniciarEnvio", TSabotagem::Queda, Caiu},
      {"iniciarEnvio", TSabotagem::Malformada, Inicio + "O e-Sfinge não retornou a chave do pacote."},
      {"enviarParcial", TSabotagem::Erro500, Parcial + Pagina500, "", true},
      {"enviarParcial", TSabotagem::Erro401, Parcial + Sem401, "", true},
      {"enviarParcial", TSabotagem::Atraso, Parcial + "Falha na comunicação com ", SemResposta, true},
      {"enviarParcial", TSabotagem::Queda, Parcial + "Falha na comunicação com ", Caiu, true},
      {"enviarParcial", TSabotagem::Malformada, ""},  // its reply is not read
      {"enviarParcial", TSabotagem::Latin1, ""},
      {"finalizarEnvio", TSabotagem::Erro500, Fim + Pagina500, "", true},
      {"finalizarEnvio", TSabotagem::Erro401, Fim + Sem401, "", true},
      {"finalizarEnvio", TSabotagem::Malformada, Fim + "O e-Sfinge não retornou o recibo de fechamento do pacote",
       Incerto},
      {"cancelarEnvioParcial", TSabotagem::Malformada, FimSimulado, "", true},  // its reply is not read
      {"cancelarEnvioParcial", TSabotagem::Latin1, FimSimulado, "", true},
  });
}

// The court's other charset: a login, start or finish reply in Latin-1 declared UTF-8 was no
// JSON to the parser, and a package finished at the court lost its receipt.
TEST(EsfingeOnlineFalhasTest, Latin1RepliesDeclaredUtf8WereUnreadableAndAFinishedPackageLostItsReceipt) {
  RodarEnvio({{"login", TSabotagem::Latin1, ""},
              {"iniciarEnvio", TSabotagem::Latin1, ""},
              {"finalizarEnvio", TSabotagem::Latin1, ""}});
}

// The court finished the package and its reply was lost; the cancel then refused: the message
// did not say the package might be finished.
TEST(EsfingeOnlineFalhasTest, LostFinishReplyLeftThePackagesStateUnsaid) {
  RodarEnvio({{"finalizarEnvio", TSabotagem::Atraso, Fim + "Falha na comunicação com ", Incerto},
              {"finalizarEnvio", TSabotagem::Queda, Fim + "Falha na comunicação com ", Incerto}});
}

// A cancel of the partial send that failed after a failed finish was passed over in silence,
// the package left open at the court.
// Its sentence was glued to the court's message ("...finalizarEnvio O cancelamento").
TEST(EsfingeOnlineFalhasTest, FailedCancelOfThePartialSendLeftThePackageOpenUnsaid) {
  const std::string tambem = FimSimulado + ". " + Incerto;
  RodarEnvio({{"cancelarEnvioParcial", TSabotagem::Erro500, tambem, Incerto},
              {"cancelarEnvioParcial", TSabotagem::Erro401, tambem, Incerto},
              {"cancelarEnvioParcial", TSabotagem::Atraso, tambem, Incerto},
              {"cancelarEnvioParcial", TSabotagem::Queda, tambem, Incerto}});
}

// A redirect of the partial send or the finish was taken as success, and the month's receipt
// stored for a package the court never got.
TEST(EsfingeOnlineFalhasTest, RedirectWasTakenAsSuccess) {
  for (const char* chamada : {"enviarParcial", "finalizarEnvio"})
    for (int status : {301, 302, 307, 308}) {
      const std::string caso = std::string(chamada) + " " + std::to_string(status);
      TCenario cenario;
      cenario.FCorte.FalharCom(chamada, status, R"({"codigoRegistroInformacao":"R9"})", 202402);
      cenario.Enviar();
      const std::string erros = cenario.Erros();
      EXPECT_NE(erros.find(std::string(chamada) == "enviarParcial" ? Parcial : Fim), std::string::npos) << caso << erros;
      EXPECT_NE(erros.find("HTTP/1.1 " + std::to_string(status)), std::string::npos) << caso << erros;
      EXPECT_EQ(cenario.Recibo(202402), "") << caso;
      EXPECT_EQ(cenario.Recibos(), 1) << caso;
      const auto linhas = cenario.Linhas();
      EXPECT_EQ(std::count(linhas.begin(), linhas.end(), "AVISO Lote 202402: Envio parcial cancelado."), 1) << caso;
    }
}

// A court's refusal was cut at 80 characters, hiding what to fix; a 403 whose body carried
// "UNAUTHORIZED" past the cut was not told as the missing profile; a login refusal that echoed
// the user and password showed them.
TEST(EsfingeOnlineFalhasTest, TheCourtsWordsReachTheUserWholeAndWithoutCredentials) {
  const std::string motivo = "Erro ao realizar envio parcial. O pacote contém lançamentos cujas contas contábeis não "
                             "constam no plano de contas da unidade gestora; cadastre-as e envie o mês de novo.";
  ASSERT_GT(motivo.size(), 150u);
  struct {
    const char* Chamada;
    int Status;
    std::string Corpo;
    std::string Erro;
  } casos[] = {
      {"enviarParcial", 400, R"({"mensagem":")" + motivo + R"("})", Parcial + motivo},
      {"iniciarEnvio", 403,
       R"({"timestamp":"2024-06-10T12:00:00.000+00:00","status":403,"error":"Forbidden","path":"/esfingeonline/v6/)"
       R"(registroscontabeis/empresas/iniciarEnvio","message":"UNAUTHORIZED"})",
       "Para envio de Registros Contábeis, é necessário no TCE/SC ter o perfil e-Sfinge Online Registros Contábeis."},
      {"iniciarEnvio", 403, R"({"mensagem":")" + std::string(3000, 'x') + R"(","codigo":"UNAUTHORIZED"})",
       "Para envio de Registros Contábeis, é necessário no TCE/SC ter o perfil"},
      {"login", 401, R"({"mensagem":"Senha {senha} invalida para {usuario}"})",
       "ERRO Erro ao gerar o token. Senha *** invalida para ***\n"},
      {"iniciarEnvio", 400, R"({"mensagem":"Token {token} expirado"})", "Erro ao iniciar o envio. Token *** expirado"},
  };
  for (const auto& c : casos) {
    TCenario cenario;
    cenario.FConfig.CodigoAcesso = "usr-42";
    cenario.FConfig.Senha = "S3nh4";
    cenario.FCorte.FalharCom(c.Chamada, c.Status, c.Corpo, std::string(c.Chamada) == "login" ? 0 : 202402);
    cenario.Enviar();
    const std::string erros = cenario.Erros();
    EXPECT_NE(erros.find(c.Erro), std::string::npos) << c.Chamada << "\n" << erros;
    EXPECT_EQ(erros.find("S3nh4"), std::string::npos) << erros;
    EXPECT_EQ(erros.find("usr-42"), std::string::npos) << erros;
  }
}

const std::string Perdido = "O pedido pode ter chegado ao e-Sfinge: confira lá se o lote foi cancelado";

// Sends January, then cancels its lot by receipt with the fault: the row changes only when the
// court cancelled, and a reply lost after the request went out says the court may have.
void RodarCancelamento(const std::vector<TCaso>& aCasos) {
  for (const TCaso& c : aCasos) {
    const std::string caso = std::string(c.Chamada) + " com " + NomeSabotagem(c.Sabotagem);
    TCenario cenario;
    cenario.FLctos.Last();
    cenario.FLctos.Delete();
    cenario.Enviar();
    ASSERT_EQ(cenario.Recibos(), 1) << caso;
    const auto pacote = cenario.FCorte.Pacotes().at(0);
    cenario.FArvore->Clear();
    cenario.FCorte.Sabotar(c.Chamada, c.Sabotagem, 0, 1300);
    TRecDadosEnvio dados{1, EncodeDate(2024, 1, 1), 1, EncodeDate(2024, 6, 10), TnStatusEnvio::tsFinalizado,
                         pacote.Chave, pacote.Recibo};
    Factory()->CancelarLote()->Config(cenario.FConfig).Dados(dados).Executar();

    const bool cancelado = cenario.FCorte.Pacotes().at(0).Estado == "cancelado";
    ASSERT_EQ(cenario.Linhas().size(), 1u) << caso;
    const std::string linha = cenario.Linhas().at(0);
    if (c.Erro.empty()) {
      EXPECT_EQ(linha.rfind("OK Lote cancelado com sucesso (Data: ", 0), 0u) << caso << ": " << linha;
      EXPECT_TRUE(cancelado) << caso;
      EXPECT_EQ(cenario.Recibo(202401), pacote.Chave + "|" + pacote.Recibo + "|0") << caso;
      continue;
    }
    EXPECT_EQ(linha.rfind("ERRO Erro ao cancelar o lote (Data: ", 0), 0u) << caso << ": " << linha;
    EXPECT_NE(linha.find(c.Erro), std::string::npos) << caso << ": " << linha;
    EXPECT_EQ(cenario.Recibo(202401), pacote.Chave + "|" + pacote.Recibo + "|1") << caso;
    // Cancelled at the court while the row says finished: only with the message saying it may be.
    if (cancelado) {
      EXPECT_NE(linha.find(Perdido), std::string::npos) << caso << ": " << linha;
    }
    if (!c.Tambem.empty()) {
      EXPECT_NE(linha.find(c.Tambem), std::string::npos) << caso << ": " << linha;
    }
  }
}

TEST(EsfingeOnlineFalhasTest, CancelByReceiptFailingEveryWay) {
  RodarCancelamento({
      {"cancelarLote", TSabotagem::Erro500, Pagina500},
      {"cancelarLote", TSabotagem::Erro401, Sem401},
      {"cancelarLote", TSabotagem::Malformada, ""},  // its reply is not read
      {"cancelarLote", TSabotagem::Latin1, ""},
      {"login", TSabotagem::Atraso, std::string("Erro ao gerar o token. Falha na comunicação com ")},
  });
}

// The court cancelled the lot and its reply was lost: the error read as if the lot were open.
TEST(EsfingeOnlineFalhasTest, LostCancelByReceiptReplyLeftTheLotsStateUnsaid) {
  RodarCancelamento({{"cancelarLote", TSabotagem::Atraso, SemResposta, Perdido},
                     {"cancelarLote", TSabotagem::Queda, Caiu, Perdido}});
}

// The court cancelled the lot and the new status could not be stored: the error said only the
// database's words, as if the lot were still open at the court.
TEST(EsfingeOnlineFalhasTest, CancelledLotWhoseStatusCouldNotBeStoredWasReportedAsNotCancelled) {
  TCenario cenario;
  cenario.FLctos.Last();
  cenario.FLctos.Delete();
  cenario.Enviar();
  const auto pacote = cenario.FCorte.Pacotes().at(0);
  CriarGatilhoFalha(*cenario.FConexao, "sem_espaco", "update", "TCEESFINGEONLINEENVIO", "disco cheio");
  cenario.FArvore->Clear();
  TRecDadosEnvio dados{1, EncodeDate(2024, 1, 1), 1, EncodeDate(2024, 6, 10), TnStatusEnvio::tsFinalizado, pacote.Chave,
                       pacote.Recibo};
  Factory()->CancelarLote()->Config(cenario.FConfig).Dados(dados).Executar();
  EXPECT_EQ(cenario.FCorte.Pacotes().at(0).Estado, "cancelado");
  ASSERT_EQ(cenario.Linhas().size(), 1u);
  const std::string linha = cenario.Linhas()[0];
  EXPECT_NE(linha.find("o lote foi cancelado no e-Sfinge, mas a nova situação não foi gravada e a consulta ainda o "
                       "mostra como finalizado. Erro no banco de dados: disco cheio"),
            std::string::npos)
      << linha;
}

}  // namespace
