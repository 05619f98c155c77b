// The PostgreSQL driver: the address that picks it, the password it refuses, and (against the
// server named by ULMO_TESTE_PG) the types, transactions and failures as the program meets them.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "BancoVazioTeste_U.h"
#include "Conexao_U.h"
#include "CursorSQL_U.h"
#include "DateUtils_U.h"
#include "Exceptions_U.h"
#include "PostgreSQLDriver_U.h"
#include "SQL_U.h"
#include "Schema_U.h"
#include "Utilitarios_U.h"

using namespace nFramework;

namespace {

EDatabaseError Falha(const std::function<void()>& f) {
  try {
    f();
  } catch (const EDatabaseError& e) {
    return e;
  }
  return EDatabaseError("");
}

}  // namespace

TEST(PostgreSQLEndereco, AnAddressPicksTheServerAndAnythingElseIsAFile) {
  for (const char* e : {"postgresql://ulmo@servidor:5432/contab", "postgres://servidor/contab", "POSTGRESQL://s/b",
                        "host=/tmp dbname=contab", "dbname=contab", "  service=escritorio"})
    EXPECT_TRUE(EnderecoPostgreSQL(e)) << e;
  for (const char* e : {"ulmo.db", ":memory:", "/dados/ulmo.db", "relatorio=final.db", "./host=x.db", "", "postgresql.db"})
    EXPECT_FALSE(EnderecoPostgreSQL(e)) << e;
}

TEST(PostgreSQLEndereco, AnAddressWithAPasswordIsRefusedWithoutShowingIt) {
  for (const char* e : {"postgresql://ulmo:segredo123@localhost/contab", "host=localhost password=segredo123 dbname=c",
                        "postgresql://ulmo@localhost/contab?password=segredo123"}) {
    EDatabaseError f = Falha([&] { CriarDriverPostgreSQL(e); });
    EXPECT_NE(std::string(f.what()).find("PGPASSWORD"), std::string::npos) << e;
    EXPECT_EQ(std::string(f.what()).find("segredo123"), std::string::npos) << f.what();
  }
}

TEST(PostgreSQLEndereco, AnInvalidOrUnreachableAddressIsSaidInPortuguese) {
  std::vector<std::string> debug;
  SetLogDebugSink([&](const std::string& l) { debug.push_back(l); });
  EDatabaseError invalido = Falha([] { CriarDriverPostgreSQL("host=/tmp dbname"); });
  EXPECT_NE(std::string(invalido.what()).find("não é válido"), std::string::npos) << invalido.what();
  EDatabaseError fora = Falha([] { CriarDriverPostgreSQL("host=/nenhuma-pasta-ulmo port=1 dbname=contab"); });
  EXPECT_NE(std::string(fora.what()).find("Não foi possível conectar"), std::string::npos) << fora.what();
  EXPECT_NE(std::string(fora.what()).find("host=/nenhuma-pasta-ulmo"), std::string::npos) << fora.what();
  SetLogDebugSink(nullptr);
  ASSERT_FALSE(debug.empty());  // libpq's own text, for --debug
}

TEST(PostgreSQLTraducao, PlaceholdersBecomeDollarsOutsideLiteralsAndComments) {
  EXPECT_EQ(TraduzirSQLPostgreSQL("select A from T where B = ?1 and C = ?2 or D = ?1"),
            "select A from T where B = $1 and C = $2 or D = $1");
  EXPECT_EQ(TraduzirSQLPostgreSQL("select '?1', \"?2\", x::text -- ?3\nfrom T /* ?4 */ where A = ?12"),
            "select '?1', \"?2\", x::text -- ?3\nfrom T /* ?4 */ where A = $12");
  EXPECT_EQ(TraduzirSQLPostgreSQL("select 'it''s ?1' where A = ?1"), "select 'it''s ?1' where A = $1");
}

namespace {

class PostgreSQLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TestePostgreSQL()) GTEST_SKIP() << "sem servidor PostgreSQL (ULMO_TESTE_PG)";
    FConexao = AbrirBancoTeste();
    SetConexao(FConexao.get());
    FConexao->Driver().ExecuteScript(
        "CREATE TABLE T (A INTEGER NOT NULL PRIMARY KEY, S SMALLINT, G BIGINT, V NUMERIC(15,2), D DOUBLE PRECISION, "
        "N VARCHAR(10), C CHAR(3), X TEXT, DT DATE, TS TIMESTAMP)");
  }
  void TearDown() override {
    SetConexao(nullptr);
    SetLogDebugSink(nullptr);
  }
  std::unique_ptr<TnDMConexao> FConexao;
};

}  // namespace

TEST_F(PostgreSQLTest, ValuesComeBackTypedAndInTheFormsSQLiteKeeps) {
  ExecutarSQLDireto("insert into T values (:A, :S, :G, :V, :D, :N, :C, :X, :DT, :TS)",
                    {1, 7, 9000000000LL, Currency::FromString("12345678901.23"), 0.1, "nome", "S", "memo",
                     TVariant::FromDate(*TryISOToDateTime("2024-02-29")), "2024-03-01 10:20:30.5"});
  ExecutarSQLDireto("insert into T (A, TS) values (2, '2024-03-01 10:20:30')");
  auto& p = FConexao->Preparar("select A, S, G, V, D, N, C, X, DT, TS, count(*) over () from T order by A");
  IStatement& s = *p.Stmt;
  std::vector<std::string> decl;
  for (int i = 0; i < s.ColumnCount(); ++i) decl.push_back(s.ColumnDeclType(i));
  EXPECT_EQ(decl, (std::vector<std::string>{"INTEGER", "SMALLINT", "BIGINT", "NUMERIC(15,2)", "DOUBLE PRECISION",
                                            "VARCHAR(10)", "CHAR(3)", "TEXT", "DATE", "TIMESTAMP", ""}));
  EXPECT_EQ(s.ColumnName(5), "N");
  ASSERT_TRUE(s.Step());
  EXPECT_EQ(s.ColumnKind(0), TColumnKind::Integer);
  EXPECT_EQ(s.ColumnInt64(2), 9000000000LL);
  EXPECT_EQ(s.ColumnKind(3), TColumnKind::Text);
  EXPECT_EQ(s.ColumnText(3), "12345678901.23");
  EXPECT_EQ(s.ColumnKind(4), TColumnKind::Float);
  EXPECT_DOUBLE_EQ(s.ColumnDouble(4), 0.1);
  EXPECT_EQ(s.ColumnText(6), "S");  // without the server's padding
  EXPECT_EQ(s.ColumnText(8), "2024-02-29");
  EXPECT_EQ(s.ColumnText(9), "2024-03-01 10:20:30.500");
  ASSERT_TRUE(s.Step());
  EXPECT_EQ(s.ColumnKind(3), TColumnKind::Null);
  EXPECT_EQ(s.ColumnText(9), "2024-03-01 10:20:30.000");
  EXPECT_FALSE(s.Step());
  s.Reset();

  auto ds = ExecutarSQL("select V, DT, TS, sum(V) over () TOTAL from T where A = 1");
  EXPECT_EQ(ds->FieldByName("V").DataType(), TFieldType::ftCurrency);
  EXPECT_EQ(ds->FieldByName("V").AsCurrency(), Currency::FromString("12345678901.23"));
  EXPECT_EQ(ds->FieldByName("TOTAL").DataType(), TFieldType::ftFloat);  // as SQLite sums
  EXPECT_EQ(ds->FieldByName("TOTAL").AsCurrency(), Currency::FromString("12345678901.23"));
  EXPECT_EQ(ds->FieldByName("DT").DataType(), TFieldType::ftDate);
  EXPECT_EQ(DateToISO(ds->FieldByName("DT").AsDateTime()), "2024-02-29");
  EXPECT_EQ(PegarValorCampo("T", "sum(V)", "").AsCurrency(), Currency::FromString("12345678901.23"));
}

// A query's rows stream from the server one at a time; whatever else runs on the connection
// meanwhile (another query, a write, a commit) finds it free and the stream loses no row.
TEST_F(PostgreSQLTest, AStreamingQueryGivesWayToOtherCommandsAndLosesNoRow) {
  ExecutarSQLDireto("insert into T (A, N) select g, 'n' || g from generate_series(1, 500) g");
  FConexao->StartTransaction();
  TCursorSQL fora(*FConexao, "select A, N from T where A <= :F order by A", {TVariant(300)});
  int64_t soma = 0, linhas = 0;
  while (fora.Proximo()) {
    ++linhas;
    soma += fora.Inteiro(0);
    ASSERT_EQ(fora.Texto(1), "n" + std::to_string(fora.Inteiro(0)));
    if (linhas == 10) {  // a second query, read through, in the middle of the first
      TCursorSQL dentro(*FConexao, "select count(*) from T where A > :I", {TVariant(250)});
      ASSERT_TRUE(dentro.Proximo());
      EXPECT_EQ(dentro.Inteiro(0), 250);
    }
    if (linhas == 20) {  // another one left open, then a write
      TCursorSQL aberto(*FConexao, "select A from T order by A desc", {});
      ASSERT_TRUE(aberto.Proximo());
      EXPECT_EQ(aberto.Inteiro(0), 500);
      EXPECT_EQ(ExecutarSQLDireto("update T set S = 1 where A > 400"), 100);
      ASSERT_TRUE(aberto.Proximo());
      EXPECT_EQ(aberto.Inteiro(0), 499);
    }
  }
  FConexao->Commit();
  EXPECT_EQ(linhas, 300);
  EXPECT_EQ(soma, 300 * 301 / 2);
  EXPECT_EQ(PegarValorCampo("T", "count(*)", "S = 1").AsInteger(), 100);

  // A query left half read by a commit, then run again from the start.
  FConexao->StartTransactionRO();
  {
    TCursorSQL c(*FConexao, "select A from T order by A", {});
    ASSERT_TRUE(c.Proximo());
    FConexao->CommitRO();
  }
  TCursorSQL c(*FConexao, "select A from T order by A", {});
  int n = 0;
  while (c.Proximo()) ++n;
  EXPECT_EQ(n, 500);
}

// A failure the server finds only after sending rows (here at the 200th) is raised when the
// reading gets there, and the connection takes the next command.
TEST_F(PostgreSQLTest, AQueryThatFailsAfterItsFirstRowsRaisesThereAndLeavesTheConnectionUsable) {
  auto& p = FConexao->Preparar("select 1000 / (200 - g) from generate_series(1, 300) g");
  IStatement& s = *p.Stmt;
  int linhas = 0;
  EDatabaseError f = Falha([&] {
    while (s.Step()) ++linhas;
  });
  EXPECT_EQ(linhas, 199);  // the rows came as the server made them
  EXPECT_NE(std::string(f.what()).find("Divisão por zero"), std::string::npos) << f.what();
  s.Reset();
  EXPECT_EQ(PegarValorCampo("T", "count(*)", "").AsInteger(), 0);
}

TEST_F(PostgreSQLTest, DatesCompareAndExtractOnTheServerAsOnSQLite) {
  ExecutarSQLDireto("insert into T (A, DT) values (1, '2024-01-31'), (2, '2024-02-01'), (3, '2025-02-01')");
  auto ds = ExecutarSQL(
      "select count(*) N from T where DT between :I and :F and EXTRACT(MONTH FROM DT) = 2 and EXTRACT(YEAR FROM DT) = 2024",
      {TVariant::FromDate(*TryISOToDateTime("2024-01-01")), "2024-12-31"});
  EXPECT_EQ(ds->FieldByName("N").AsInteger(), 1);
}

TEST_F(PostgreSQLTest, NestedWritesAreSavepointsAndReadsAreReadOnly) {
  FConexao->StartTransaction();
  ExecutarSQLDireto("insert into T (A) values (1)");
  FConexao->StartTransaction();
  EXPECT_EQ(ExecutarSQLDireto("insert into T (A) values (2), (3)"), 2);
  FConexao->RollBack();
  FConexao->Commit();
  EXPECT_EQ(PegarValorCampo("T", "count(*)", "").AsInteger(), 1);

  FConexao->StartTransactionRO();
  EDatabaseError f = Falha([] { ExecutarSQLDireto("insert into T (A) values (4)"); });
  FConexao->CommitRO();
  EXPECT_EQ(f.Tipo(), TTipoErroBanco::SomenteLeitura) << f.what();
  EXPECT_EQ(ExecutarSQLDireto("update T set S = 1"), 1);
}

TEST_F(PostgreSQLTest, ACommitAfterAFailedStatementIsRefusedAndKeepsNothing) {
  FConexao->StartTransaction();
  ExecutarSQLDireto("insert into T (A) values (1)");
  Falha([] { ExecutarSQLDireto("insert into T (A) values (1)"); });
  EDatabaseError f = Falha([this] { FConexao->Commit(); });
  EXPECT_NE(std::string(f.what()).find("nada dela foi gravado"), std::string::npos) << f.what();
  EXPECT_EQ(PegarValorCampo("T", "count(*)", "").AsInteger(), 0);
}

TEST_F(PostgreSQLTest, ServerErrorsAreSaidInPortugueseWithTheServersTextUnderDebugOnly) {
  std::vector<std::string> debug;
  SetLogDebugSink([&](const std::string& l) { debug.push_back(l); });
  FConexao->Driver().ExecuteScript("CREATE TABLE F (A INTEGER PRIMARY KEY, FOREIGN KEY (A) REFERENCES T (A))");
  ExecutarSQLDireto("insert into T (A) values (1)");

  EDatabaseError dup = Falha([] { ExecutarSQLDireto("insert into T (A) values (1)"); });
  EXPECT_EQ(dup.Tipo(), TTipoErroBanco::ChaveDuplicada);
  EXPECT_NE(std::string(dup.what()).find("T.A"), std::string::npos) << dup.what();
  EXPECT_EQ(std::string(dup.what()).find("duplicate"), std::string::npos) << dup.what();
  EXPECT_EQ(Falha([] { ExecutarSQLDireto("insert into T (A) values (null)"); }).Tipo(), TTipoErroBanco::CampoVazio);
  EXPECT_EQ(Falha([] { ExecutarSQLDireto("insert into F values (9)"); }).Tipo(), TTipoErroBanco::ChaveEstrangeira);
  EDatabaseError tabela = Falha([] { ExecutarSQL("select * from NENHUMA"); });
  EXPECT_NE(std::string(tabela.what()).find("A tabela NENHUMA não existe"), std::string::npos) << tabela.what();
  EDatabaseError texto = Falha([] { ExecutarSQLDireto("insert into T (A, N) values (5, 'longo demais p/ 10')"); });
  EXPECT_NE(std::string(texto.what()).find("maior que o tamanho"), std::string::npos) << texto.what();
  SetLogDebugSink(nullptr);
  bool temTexto = false;
  for (const auto& l : debug) temTexto = temTexto || l.find("duplicate key") != std::string::npos;
  EXPECT_TRUE(temTexto);
}

TEST_F(PostgreSQLTest, TheSchemaScriptsApplyWithTheirForeignKeysOnceTheTablesExist) {
  FConexao->Driver().ExecuteScript("DROP TABLE T");
  EXPECT_EQ(AtualizarEsquema(*FConexao), static_cast<int>(ScriptsEsquema().size()));
  EXPECT_EQ(VersaoEsquema(*FConexao), ScriptsEsquema().back().Versao);
  EXPECT_TRUE(ExisteTabela(*FConexao, "tcesistemaempresa"));
  EXPECT_EQ(PegarValorCampo("SCHEMAFKPENDENTE", "count(*)", "").AsInteger(), 0);
  // 0001's reference to EMPRESA, a table of 0002, is checked
  ExecutarSQLDireto("insert into TCESISTEMA values (1, 'TCE', 'SC', '9.9')");
  EDatabaseError f =
      Falha([] { ExecutarSQLDireto("insert into TCESISTEMAEMPRESA (CODIGOSISTEMATCE, CODIGOEMPRESA) values (1, 99)"); });
  EXPECT_EQ(f.Tipo(), TTipoErroBanco::ChaveEstrangeira) << f.what();
  EXPECT_EQ(AtualizarEsquema(*FConexao), 0);
}
