// The host as offices really hold it: texts typed with line breaks and stray control characters,
// characters Windows-1252 lacks, identifiers one digit too long, rows a court cannot read (a
// number that is none, an impossible date, a Null amount), an origin the register lacks. Each row
// changes a copy of the golden database with SQL, as a user would with sqlite3, runs its courts
// through the ulmo program and checks what the court gets: the exact bytes of the cleaned text and
// the warning that says so, or the refusal naming the value (or the table, key and column) with no
// file written. A court that skipped an unreadable row or read it as zero would hand the court a
// wrong file and say it went well. Every XML document written is read by an XML 1.0 parser.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <pugixml.hpp>

#include "EscritorSagres_U.h"
#include "FalhaGravacaoTeste_U.h"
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
  std::vector<std::string> Sql;    // run on a copy of the golden database, each on a connection of its own
  std::vector<std::string> Casos;  // the golden cases the row runs; empty: every court's and the send's
  std::vector<std::string> Troca;  // "alias=value" replacing the case's own, or added
  int Codigo;                      // the exit code
  // With exit 0: the file (as Coletar names it) and the bytes it must hold. Otherwise empty:
  // the run must leave no file at all.
  const char* Arquivo;
  const char* Bytes;
  std::vector<std::string> Mensagem;  // what the run's messages must say (the warning or the refusal)
};

// Entry 1 of each company (2 January, origin "EF") is in every court's period.
#define ILEGIVEL "Registro ilegível na tabela LCTOCTB (CODIGOEMPRESA = "
#define CHAVE1 "CHAVELCTOCTB = 1), "
// A host whose table lacks the constraint the stand-in's schema has.
#define SEM_NOT_NULL                                                                                    \
  "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, 'VALORLCTOCTB NUMERIC(15,2) " \
  "NOT NULL', 'VALORLCTOCTB NUMERIC(15,2)') WHERE name = 'LCTOCTB'; PRAGMA writable_schema = OFF"

const THostSujo Linhas[] = {
    // Free text: cleaned, the file written, one warning naming the first.
    {"sc-historico", {"UPDATE LCTOCTB SET COMPLHIST = " SUJO " WHERE CODIGOEMPRESA = 1 AND CHAVELCTOCTB = 16"}, {"sc-ano"},
     {}, 0, "LancamentoContabil.txt", "fundo fixo Pago a b c \xE7\xE3o L\xF3" "dz ?  ",
     {"Arquivo LancamentoContabil.txt: 2 textos"}},
    {"rs-historico", {"UPDATE LCTOCTB SET COMPLHIST = " SUJO " WHERE CODIGOEMPRESA = 2 AND CHAVELCTOCTB = 2"}, {"rs-ano"},
     {}, 0, "MOVIMENT.txt", "fundo fixo Pago a b c \xE7\xE3o L\xF3" "dz ?  ", {"Arquivo MOVIMENT.txt: 2 textos"}},
    {"pr-nome", {"UPDATE ESTAB SET NOMEESTABCOMPLETO = " SUJO " WHERE CODIGOEMPRESA = 3"}, {"pr-ano"}, {}, 0,
     "PessoaSEICED.txt", "|Pago a b c \xE7\xE3o L\xF3" "dz ?|", {"Arquivo PessoaSEICED.txt: 1 texto"}},
    {"se-credor", {"UPDATE PESSOA SET NOMEPESSOA = 'A & B '||char(1)||'x '||" SUJO}, {"se-trimestre"}, {}, 0,
     "2024_02/ExecucaoEmpresas.zip/ExecucaoEmpresas.xml",
     "<exec:nomeRazaoSocialCredor>A &amp; B  x Pago a b c ção Łódź ☃</exec:nomeRazaoSocialCredor>",
     {"campo exec:nomeRazaoSocialCredor"}},
    {"esfinge-online-historico", {"UPDATE LCTOCTB SET COMPLHIST = " SUJO " WHERE CODIGOEMPRESA = 1 AND CHAVELCTOCTB = 16"},
     {"esfinge-online-trimestre"}, {}, 0, "202401.json", "Pago a b c ção Łódź ☃\"", {"Lote 202401: "}},
    // Identifiers: whole, or the run stops naming the value and writes nothing.
    {"pr-idpessoa", {}, {"pr-ano"},
     {"pIdPessoa=123456789", "pGerarPessoa=0", "pGerarPlanoContas=0", "pGerarSaldoCtb=0", "pGerarMovimentoCtb=0",
      "pPlanoEstatal=1", "pBalanceteEstatal=0"},
     1, "", "", {"campo idPessoa: o valor \"123456789\" não cabe em 7 posições"}},
    {"sc-conta-bancaria", {"UPDATE TCEPLANOPLESPEC SET NUMEROCONTA = '123456789012' WHERE CODIGOEMPRESA = 1 AND CONTACTB = 8"},
     {"sc-ano"}, {}, 1, "", "", {"campo Número da conta: o valor \"123456789012\" não cabe em 10 posições"}},
    {"pr-cep-vazio", {"UPDATE ESTAB SET CEPENDERESTAB = '' WHERE CODIGOEMPRESA = 3"}, {"pr-ano"}, {}, 1, "", "",
     {"campo cdCEP: o CEP \"\" do estabelecimento não é um CEP válido"}},
    {"se-agencia",
     {"INSERT INTO AGENCIA VALUES (1, 1234567, 'Nova'); UPDATE TCESESAGRESCONTABANC SET NUMEROAGENCIA = 1234567 "
      "WHERE CODIGOEMPRESA = 4 AND CODIGOBANCO = 1"},
     {"se-trimestre"}, {}, 1, "", "", {"campo exec:codigoAgencia: o valor \"1234567\" não cabe em 6 posições"}},
    // Rows a court cannot read: every court and the send stop naming the table, key and column.
    {"conta-debito-nao-numero", {"UPDATE LCTOCTB SET CONTACTBDEB = 'xyz' WHERE CHAVELCTOCTB = 1"}, {}, {}, 1, "", "",
     {ILEGIVEL, CHAVE1 "coluna CONTACTBDEB: \"xyz\" não é um número inteiro!"}},
    {"conta-credito-com-decimais", {"UPDATE LCTOCTB SET CONTACTBCRED = 187.5 WHERE CHAVELCTOCTB = 1"}, {}, {}, 1, "", "",
     {ILEGIVEL, CHAVE1 "coluna CONTACTBCRED: \"187.5\" não é um número inteiro!"}},
    {"data-impossivel", {"UPDATE LCTOCTB SET DATALCTOCTB = '2024-02-31' WHERE CHAVELCTOCTB = 1"}, {}, {}, 1, "", "",
     {ILEGIVEL, CHAVE1 "coluna DATALCTOCTB: \"2024-02-31\" não é uma data válida!"}},
    // Past the last day of the quarter's runs, inside the year's: the quarter's "between" left it out.
    {"dia-32-de-marco", {"UPDATE LCTOCTB SET DATALCTOCTB = '2024-03-32' WHERE CHAVELCTOCTB = 1"}, {}, {}, 1, "", "",
     {ILEGIVEL, CHAVE1 "coluna DATALCTOCTB: \"2024-03-32\" não é uma data válida!"}},
    // The last day of each run's period with a time of day sorts after it.
    {"ultimo-dia-com-hora",
     {"UPDATE LCTOCTB SET DATALCTOCTB = '2024-03-31 10:00:00' WHERE CHAVELCTOCTB = 1",
      "UPDATE LCTOCTB SET DATALCTOCTB = '2024-12-31 10:00:00' WHERE CHAVELCTOCTB = 2"},
     {}, {}, 1, "", "", {ILEGIVEL, " 10:00:00\" não é uma data no formato aaaa-mm-dd!"}},
    // The opening balances are summed by the query of TCE-SC and of the e-Sfinge send.
    {"saldo-implantado-nao-numero", {"UPDATE IMPLSALDOCTB SET VALORSALDO = 'abc' WHERE CONTACTB = 5"},
     {"sc-ano", "rs-ano", "pr-ano", "se-trimestre"},  // the send's case sends no opening balance
     {}, 1, "", "",
     {"Registro ilegível na tabela IMPLSALDOCTB (CODIGOEMPRESA = ",
      "CONTACTB = 5, DATASALDO = 2024-01-01), coluna VALORSALDO: \"abc\" não é um valor válido!"}},
    {"valor-nao-numero", {"UPDATE LCTOCTB SET VALORLCTOCTB = '12,3,4' WHERE CHAVELCTOCTB = 1"}, {}, {}, 1, "", "",
     {ILEGIVEL, CHAVE1 "coluna VALORLCTOCTB: \"12,3,4\" não é um valor válido!"}},
    {"valor-nulo", {SEM_NOT_NULL, "UPDATE LCTOCTB SET VALORLCTOCTB = NULL WHERE CHAVELCTOCTB = 1"}, {}, {}, 1, "", "",
     {ILEGIVEL, CHAVE1 "coluna VALORLCTOCTB: sem valor (nulo)"}},
    // The origin register holds "ra" where the entries and the run say "RA": the run's origin is
    // refused at its parameter, before any file, rather than finding no income entry.
    {"origem-fora-do-cadastro", {"UPDATE ORIGLCTOCTB SET CODIGOORIGLCTOCTB = 'ra' WHERE CODIGOORIGLCTOCTB = 'RA'"},
     {"sc-ano"}, {}, 2, "", "",
     {"Parâmetro pOriLctoRendimento: Valor não cadastrado no parâmetro \"Origem Lançamentos Rendimentos\": \"RA\"!"}},
};

// The year's (or the quarter's) run of each court and the e-Sfinge send.
const std::vector<std::string> TodosOsCasos = {"sc-ano", "rs-ano", "pr-ano", "se-trimestre", "esfinge-online-trimestre"};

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
  for (const std::string& sql : l.Sql) {
    sqlite3* banco = nullptr;
    ASSERT_EQ(sqlite3_open((pasta / "golden.db").c_str(), &banco), SQLITE_OK);
    const int rc = sqlite3_exec(banco, sql.c_str(), nullptr, nullptr, nullptr);
    const int mudadas = sqlite3_changes(banco);
    sqlite3_close(banco);
    ASSERT_EQ(rc, SQLITE_OK) << sql;
    EXPECT_GT(mudadas, 0) << "the row's SQL changed nothing: " << sql;
  }

  for (const std::string& nome : l.Casos.empty() ? TodosOsCasos : l.Casos) {
    SCOPED_TRACE(nome);
    TCaso caso = *std::find_if(Casos().begin(), Casos().end(), [&](const TCaso& c) { return c.Nome == nome; });
    for (const std::string& troca : l.Troca) {
      const std::string alias = troca.substr(0, troca.find('=') + 1);
      auto a = std::find_if(caso.Argumentos.begin(), caso.Argumentos.end(),
                            [&](const std::string& x) { return x.rfind(alias, 0) == 0; });
      if (a == caso.Argumentos.end())
        caso.Argumentos.push_back(troca);
      else
        *a = troca;
    }
    const fs::path saida = pasta / nome;
    const TExecucao e = Executar({ULMO_EXE, FAKE_ESFINGE_ONLINE, {}, pasta}, caso, saida);
    EXPECT_EQ(e.Codigo, l.Codigo) << e.Saida;
    for (const std::string& parte : l.Mensagem) EXPECT_NE(e.Saida.find(parte), std::string::npos) << parte << "\n" << e.Saida;
    if (l.Codigo != 0) {
      EXPECT_TRUE(nFramework::ConteudoPasta(saida).empty()) << e.Saida;
      continue;
    }
    const TArquivos arquivos = Coletar(caso, saida);
    ASSERT_EQ(arquivos.count(l.Arquivo), 1u) << e.Saida;
    EXPECT_NE(arquivos.at(l.Arquivo).find(l.Bytes), std::string::npos) << arquivos.at(l.Arquivo);
    for (const auto& [arquivo, bytes] : arquivos) {
      const std::string tipo = fs::path(arquivo).extension().string();
      if (tipo == ".xml") {
        EXPECT_TRUE(Xml10(bytes)) << arquivo;
      } else if (tipo == ".txt") {
        // No line break inside a record.
        for (size_t i = bytes.find_first_of("\r\n"); i != std::string::npos; i = bytes.find_first_of("\r\n", i + 2)) {
          ASSERT_EQ(bytes.compare(i, 2, "\r\n"), 0) << arquivo << " na posição " << i;
        }
      } else if (tipo == ".json") {
        for (unsigned char c : bytes) ASSERT_FALSE(c < 0x20 || c == 0x7F) << arquivo;
      }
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
