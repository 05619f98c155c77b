#include "BancoVazioTeste_U.h"
#include "CursorSQL_U.h"

#include <gtest/gtest.h>

#include <functional>

#include "Exceptions_U.h"
#include "FormatUtils_U.h"

namespace nFramework {
namespace {

class CursorSQLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FConexao = nFramework::AbrirBancoTeste();
    FConexao->Driver().ExecuteScript(
        "create table T (ID integer, VALOR NUMERIC(18,4), TEXTO varchar(20), DATA date);"
        "insert into T values (1, 0.125, 'a', '2024-01-31'), (2, 2.675, null, '2024-02-29 10:00:00.000'),"
        " (3, 1000000000000, 'ção', null), (4, 9999999999999.99, '', '2024-12-01');");
  }
  std::unique_ptr<TnDMConexao> FConexao;
};

TEST_F(CursorSQLTest, RowsComeOneByOneTypedAsAsked) {
  TCursorSQL c(*FConexao, "select ID, VALOR, TEXTO, DATA from T where ID >= :pMin order by ID", {TVariant(1)});
  ASSERT_TRUE(c.Proximo());
  EXPECT_EQ(c.Inteiro(0), 1);
  EXPECT_EQ(c.Moeda(1), Currency::FromString("0.125"));
  EXPECT_EQ(c.Texto(2), "a");
  EXPECT_EQ(c.Data(3), EncodeDate(2024, 1, 31));
  ASSERT_TRUE(c.Proximo());
  EXPECT_EQ(c.Moeda(1), Currency::FromString("2.675"));
  EXPECT_TRUE(c.Nulo(2));
  EXPECT_EQ(c.Texto(2), "");
  EXPECT_EQ(DateOf(c.Data(3)), EncodeDate(2024, 2, 29));
  ASSERT_TRUE(c.Proximo());
  EXPECT_EQ(c.Moeda(1), Currency::FromInt(1000000000000));
  EXPECT_EQ(c.Texto(2), "ção");
  EXPECT_TRUE(c.Nulo(3));
  ASSERT_TRUE(c.Proximo());
  EXPECT_EQ(c.Moeda(1), Currency::FromString("9999999999999.99"));
  EXPECT_FALSE(c.Proximo());
}

TEST_F(CursorSQLTest, TheSameTextRunsAgainAfterTheCursorCloses) {
  for (int vez = 0; vez < 2; ++vez) {
    TCursorSQL c(*FConexao, "select ID from T where ID > :pMin order by ID", {TVariant(2)});
    ASSERT_TRUE(c.Proximo()) << vez;
    EXPECT_EQ(c.Inteiro(0), 3);
    // Left half read: the next cursor starts from the first row again.
  }
}

// A value the reader cannot use stops the read naming table, key and column: a court that
// read it as 0 (or skipped the row) would send a wrong file and say it went well.
TEST_F(CursorSQLTest, AnUnreadableValueIsRefusedNamingTableKeyAndColumn) {
  FConexao->Driver().ExecuteScript(
      "create table H (CHAVE integer, CONTA text, VALOR text, DATA text);"
      "insert into H values (7, 'xyz', '1.5', '2024-01-31'), (8, '12.5', 'abc', '2024-02-31'), (9, null, null, null),"
      " (10, '17.0', '2', '31/01/2024');");
  using L = std::function<void(TCursorSQL&)>;
  const struct {
    int Chave;
    L Ler;
    std::string Mensagem;  // empty: read
  } casos[] = {
      {7, [](TCursorSQL& c) { c.Inteiro(1); }, "(CHAVE = 7), coluna CONTA: \"xyz\" não é um número inteiro!"},
      {8, [](TCursorSQL& c) { c.Inteiro(1); }, "(CHAVE = 8), coluna CONTA: \"12.5\" não é um número inteiro!"},
      {10, [](TCursorSQL& c) { EXPECT_EQ(c.Inteiro(1), 17); }, ""},
      {9, [](TCursorSQL& c) { c.Inteiro(1); }, "(CHAVE = 9), coluna CONTA: sem valor (nulo), mas o valor é obrigatório!"},
      {8, [](TCursorSQL& c) { c.Moeda(2); }, "(CHAVE = 8), coluna VALOR: \"abc\" não é um valor válido!"},
      {9, [](TCursorSQL& c) { c.Moeda(2); }, "(CHAVE = 9), coluna VALOR: sem valor (nulo)"},
      {8, [](TCursorSQL& c) { c.Data(3); }, "(CHAVE = 8), coluna DATA: \"2024-02-31\" não é uma data válida!"},
      {10, [](TCursorSQL& c) { c.Data(3); }, "(CHAVE = 10), coluna DATA: \"31/01/2024\" não é uma data válida!"},
      {9, [](TCursorSQL& c) { c.Data(3); }, "(CHAVE = 9), coluna DATA: sem valor (nulo)"},
      {7, [](TCursorSQL& c) { EXPECT_EQ(c.Moeda(2), Currency::FromString("1.5")); }, ""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Mensagem);
    TCursorSQL c(*FConexao, "select CHAVE, CONTA, VALOR, DATA from H where CHAVE = :pChave", {TVariant(caso.Chave)},
                 {"H", {0}});
    ASSERT_TRUE(c.Proximo());
    if (caso.Mensagem.empty()) {
      caso.Ler(c);
      continue;
    }
    try {
      caso.Ler(c);
      ADD_FAILURE() << "lido sem erro";
    } catch (const ELinhaIlegivel& e) {
      EXPECT_EQ(std::string(e.what()).find("Registro ilegível na tabela H " + caso.Mensagem), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace nFramework
