// The host as offices really hold it: texts typed with line breaks and stray control characters,
// characters Windows-1252 lacks, identifiers one digit too long. Each row changes a copy of the
// golden database, runs one court through the ulmo program and checks what the court gets: the
// exact bytes of the cleaned text and the warning that says so, or the refusal naming the value
// with no file written. Every XML document written is read by an XML 1.0 parser.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <pugixml.hpp>

#include "EscritorSagres_U.h"
#include "GoldenColeta_U.h"
#include "LayoutsPR_U.h"
#include "LayoutsRS_U.h"
#include "LayoutsSC_U.h"
#include "TestFolder_U.h"
#include "UlmoEsfingeOnlineClasses_U.h"

namespace fs = std::filesystem;
using namespace nGolden;

namespace {

// A dirty text as sqlite3 writes it: CR LF, TAB, U+0001, U+007F, an accent, letters and a snowman
// Windows-1252 lacks.
#define SUJO "'Pago'||char(13,10)||'a'||char(9)||'b'||char(1)||'c'||char(127)||'ção Łódź ☃'"

struct THostSujo {
  const char* Nome;
  const char* Sql;                 // run on a copy of the golden database
  const char* Caso;                // the golden case the row runs
  std::vector<std::string> Troca;  // "alias=value" replacing the case's own, or added
  int Codigo;                      // the exit code
  // With exit 0: the file (as Coletar names it) and the bytes it must hold. Otherwise empty:
  // the run must leave no file at all.
  const char* Arquivo;
  const char* Bytes;
  const char* Mensagem;  // what the run's messages must say (the warning or the refusal)
};

const THostSujo Linhas[] = {
    // Free text: cleaned, the file written, one warning naming the first.
    {"sc-historico", "UPDATE LCTOCTB SET COMPLHIST = " SUJO " WHERE CODIGOEMPRESA = 1 AND CHAVELCTOCTB = 16", "sc-ano",
     {}, 0, "LancamentoContabil.txt", "fundo fixo Pago a b c \xE7\xE3o L\xF3" "dz ?  ",
     "Arquivo LancamentoContabil.txt: 2 textos"},
    {"rs-historico", "UPDATE LCTOCTB SET COMPLHIST = " SUJO " WHERE CODIGOEMPRESA = 2 AND CHAVELCTOCTB = 2", "rs-ano", {}, 0,
     "MOVIMENT.txt", "fundo fixo Pago a b c \xE7\xE3o L\xF3" "dz ?  ", "Arquivo MOVIMENT.txt: 2 textos"},
    {"pr-nome", "UPDATE ESTAB SET NOMEESTABCOMPLETO = " SUJO " WHERE CODIGOEMPRESA = 3", "pr-ano", {}, 0,
     "PessoaSEICED.txt", "|Pago a b c \xE7\xE3o L\xF3" "dz ?|", "Arquivo PessoaSEICED.txt: 1 texto"},
    {"se-credor", "UPDATE PESSOA SET NOMEPESSOA = 'A & B '||char(1)||'x '||" SUJO, "se-trimestre", {}, 0,
     "2024_02/ExecucaoEmpresas.zip/ExecucaoEmpresas.xml",
     "<exec:nomeRazaoSocialCredor>A &amp; B  x Pago a b c ção Łódź ☃</exec:nomeRazaoSocialCredor>",
     "campo exec:nomeRazaoSocialCredor"},
    {"esfinge-online-historico", "UPDATE LCTOCTB SET COMPLHIST = " SUJO " WHERE CODIGOEMPRESA = 1 AND CHAVELCTOCTB = 16",
     "esfinge-online-trimestre", {}, 0, "202401.json", "Pago a b c ção Łódź ☃\"", "Lote 202401: "},
    // Identifiers: whole, or the run stops naming the value and writes nothing.
    {"pr-idpessoa", "", "pr-ano",
     {"pIdPessoa=123456789", "pGerarPessoa=0", "pGerarPlanoContas=0", "pGerarSaldoCtb=0", "pGerarMovimentoCtb=0",
      "pPlanoEstatal=1", "pBalanceteEstatal=0"},
     1,
     "", "", "campo idPessoa: o valor \"123456789\" não cabe em 7 posições"},
    {"sc-conta-bancaria", "UPDATE TCEPLANOPLESPEC SET NUMEROCONTA = '123456789012' WHERE CODIGOEMPRESA = 1 AND CONTACTB = 8",
     "sc-ano", {}, 1, "", "", "campo Número da conta: o valor \"123456789012\" não cabe em 10 posições"},
    {"pr-cep-vazio", "UPDATE ESTAB SET CEPENDERESTAB = '' WHERE CODIGOEMPRESA = 3", "pr-ano", {}, 1, "", "",
     "campo cdCEP: o CEP \"\" do estabelecimento não é um CEP válido"},
    {"se-agencia",
     "INSERT INTO AGENCIA VALUES (1, 1234567, 'Nova'); UPDATE TCESESAGRESCONTABANC SET NUMEROAGENCIA = 1234567 "
     "WHERE CODIGOEMPRESA = 4 AND CODIGOBANCO = 1",
     "se-trimestre", {}, 1, "", "", "campo exec:codigoAgencia: o valor \"1234567\" não cabe em 6 posições"},
};

void PrintTo(const THostSujo& linha, std::ostream* saida) { *saida << linha.Nome; }

// Whether the document is XML 1.0: a parser reads it, and no character reference or character
// names a control character the standard forbids.
::testing::AssertionResult Xml10(const std::string& xml) {
  pugi::xml_document doc;
  if (pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size()); !r)
    return ::testing::AssertionFailure() << r.description() << " na posição " << r.offset;
  for (size_t i = 0; i < xml.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(xml[i]);
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F)
      return ::testing::AssertionFailure() << "caractere de controle na posição " << i;
    if (xml.compare(i, 2, "&#") == 0) return ::testing::AssertionFailure() << "referência de caractere na posição " << i;
  }
  return ::testing::AssertionSuccess();
}

class HostSujoTest : public ::testing::TestWithParam<THostSujo> {
 protected:
  static void SetUpTestSuite() {
    FPasta = new nFramework::TTestFolder();
    CriarBanco({ULMO_EXE, FAKE_ESFINGE_ONLINE, GOLDEN_DIR "/fixture.sql", FPasta->Path() / "base"});
  }
  static void TearDownTestSuite() { delete FPasta; }
  static nFramework::TTestFolder* FPasta;
};
nFramework::TTestFolder* HostSujoTest::FPasta = nullptr;

TEST_P(HostSujoTest, TheCourtGetsTheCleanedTextWithAWarningOrNothingAndARefusal) {
  const THostSujo& l = GetParam();
  const fs::path pasta = FPasta->Path() / l.Nome;
  fs::create_directories(pasta);
  fs::copy_file(FPasta->Path() / "base" / "golden.db", pasta / "golden.db");
  fs::copy_file(FPasta->Path() / "base" / "ulmo.toml", pasta / "ulmo.toml");
  sqlite3* banco = nullptr;
  ASSERT_EQ(sqlite3_open((pasta / "golden.db").c_str(), &banco), SQLITE_OK);
  const int rc = sqlite3_exec(banco, l.Sql, nullptr, nullptr, nullptr);
  EXPECT_EQ(sqlite3_changes(banco) > 0 || *l.Sql == '\0', true) << "the row's SQL changed nothing";
  sqlite3_close(banco);
  ASSERT_EQ(rc, SQLITE_OK);

  TCaso caso = *std::find_if(Casos().begin(), Casos().end(), [&](const TCaso& c) { return c.Nome == l.Caso; });
  for (const std::string& troca : l.Troca) {
    const std::string alias = troca.substr(0, troca.find('=') + 1);
    auto a = std::find_if(caso.Argumentos.begin(), caso.Argumentos.end(),
                          [&](const std::string& x) { return x.rfind(alias, 0) == 0; });
    if (a == caso.Argumentos.end())
      caso.Argumentos.push_back(troca);
    else
      *a = troca;
  }
  const fs::path saida = pasta / "saida";
  const TExecucao e = Executar({ULMO_EXE, FAKE_ESFINGE_ONLINE, {}, pasta}, caso, saida);
  EXPECT_EQ(e.Codigo, l.Codigo) << e.Saida;
  EXPECT_NE(e.Saida.find(l.Mensagem), std::string::npos) << e.Saida;
  const TArquivos arquivos = Coletar(caso, saida);
  if (l.Codigo != 0) {
    EXPECT_TRUE(arquivos.empty()) << arquivos.begin()->first;
    return;
  }
  ASSERT_EQ(arquivos.count(l.Arquivo), 1u) << e.Saida;
  EXPECT_NE(arquivos.at(l.Arquivo).find(l.Bytes), std::string::npos) << arquivos.at(l.Arquivo);
  for (const auto& [nome, bytes] : arquivos) {
    const std::string tipo = fs::path(nome).extension().string();
    if (tipo == ".xml") {
      EXPECT_TRUE(Xml10(bytes)) << nome;
    } else if (tipo == ".txt") {
      // No line break inside a record.
      for (size_t i = bytes.find_first_of("\r\n"); i != std::string::npos; i = bytes.find_first_of("\r\n", i + 2)) {
        ASSERT_EQ(bytes.compare(i, 2, "\r\n"), 0) << nome << " na posição " << i;
      }
    } else if (tipo == ".json") {
      for (unsigned char c : bytes) ASSERT_FALSE(c < 0x20 || c == 0x7F) << nome;
    }
  }
}

// Only free text is cleaned and cut: an identifier declared as text would be cut to its width in
// silence. Every court's free-text fields, the rest being identifiers, numbers, dates and money.
TEST(TiposDeCampoTest, FreeTextIsOnlyWhatTheHostTypes) {
  using nFramework::TTipoCampo;
  std::string livres;
  auto leiaute = [&](const char* corte, const nFramework::TLeiaute& l) {
    for (const auto& c : l.Campos)
      if (c.Tipo == TTipoCampo::Texto && c.Largura > 0) livres += std::string(corte) + " " + l.Nome + "." + c.Nome + "\n";
  };
  for (auto* l : {&nUlmoSC::LayoutLancamentoContabil, &nUlmoSC::LayoutMovimentoContabil,
                  &nUlmoSC::LayoutAplicacaoFinanceira, &nUlmoSC::LayoutContaContabil})
    leiaute("SC", l());
  for (auto* l : {&nUlmoRS::LayoutCabecalhoMovimento, &nUlmoRS::LayoutMovimento, &nUlmoRS::LayoutBalancete,
                  &nUlmoRS::LayoutFinalizador})
    leiaute("RS", l());
  for (auto* l : {&nUlmoPR::LayoutPessoaSEICED, &nUlmoPR::LayoutPlanoContabil, &nUlmoPR::LayoutSaldoCtbExercAnt,
                  &nUlmoPR::LayoutMovCtbMensal, &nUlmoPR::LayoutPlanoContabilEstatal,
                  &nUlmoPR::LayoutBalanceteMensalEstatal, &nUlmoPR::LayoutBens})
    leiaute("PR", l());
  for (const auto& c : nUlmoSagres::CamposSagres())
    if (c.Tipo == TTipoCampo::Texto) livres += std::string("SE ") + c.Nome + "\n";
  for (const auto& c : nUlmoEsfingeOnline::CamposJson())
    if (c.TextoLivre) livres += std::string("e-Sfinge ") + c.Objeto + "." + c.Nome + "\n";
  EXPECT_EQ(livres,
            "SC LancamentoContabil.Histórico\n"
            "SC ContaContabil.Descrição da conta TCE\n"
            "SC ContaContabil.Descrição detalhada\n"
            "RS CAB.SETOR\n"
            "RS MOV.HISTORICO\n"
            "RS BAL.ESPEC\n"
            "PR REC.nmPessoa\n"
            "PR REC.dsEndereco\n"
            "PR REC.dsConta\n"
            "PR REC.dsConta\n"
            "PR REC.dsBem\n"
            "SE exec:nomeUnidGestora\n"
            "SE exec:nomeRazaoSocialCredor\n"
            "SE genEmp:nrSerieNotaFiscal\n"
            "e-Sfinge contasContabeis.descricaoConta\n"
            "e-Sfinge contasContabeis.nomeConta\n"
            "e-Sfinge lancamentosContabeis.historicoLancamento\n");
}

INSTANTIATE_TEST_SUITE_P(Tribunais, HostSujoTest, ::testing::ValuesIn(Linhas),
                         [](const ::testing::TestParamInfo<THostSujo>& i) {
                           std::string n = i.param.Nome;
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

}  // namespace
