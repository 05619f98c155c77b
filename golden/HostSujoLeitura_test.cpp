// A host row a court needs and cannot read as its type, written into the golden fixture with
// SQL as a user would with sqlite3: every court, and the e-Sfinge send, stops naming the table,
// the row's key and the column, exits 1 and leaves no file. A court that skipped the row or
// read it as zero would hand the court a wrong file and say it went well. An origin the register
// does not hold is refused at the run's parameter (exit 2).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "FalhaGravacaoTeste_U.h"
#include "Golden_U.h"
#include "TestFolder_U.h"

namespace fs = std::filesystem;
using namespace nGolden;

namespace {

struct TLinhaIlegivel {
  std::string Nome;
  std::vector<std::string> Sql;         // applied to a copy of the fixture database, each on a connection of its own
  std::vector<std::string> Mensagem;    // every fragment must be said, for each court
  std::vector<std::string> Cortes{};    // the runs that need the row; empty: every one
  int Codigo = 1;
};

// Entry 1 of each company (2 January, origin "EF") is in every court's period.
const std::string kChave = "CHAVELCTOCTB = 1), ";
// A host whose table lacks the constraint the stand-in's schema has (real offices have them).
const std::string kSemNotNull =
    "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, 'VALORLCTOCTB NUMERIC(15,2) NOT NULL', "
    "'VALORLCTOCTB NUMERIC(15,2)') WHERE name = 'LCTOCTB'; PRAGMA writable_schema = OFF";

const std::vector<TLinhaIlegivel> kLinhas = {
    {"conta a débito que não é número", {"UPDATE LCTOCTB SET CONTACTBDEB = 'xyz' WHERE CHAVELCTOCTB = 1"},
     {"Registro ilegível na tabela LCTOCTB (CODIGOEMPRESA = ", kChave + "coluna CONTACTBDEB: \"xyz\" não é um número inteiro!"}},
    {"conta a crédito com decimais", {"UPDATE LCTOCTB SET CONTACTBCRED = 187.5 WHERE CHAVELCTOCTB = 1"},
     {"Registro ilegível na tabela LCTOCTB (CODIGOEMPRESA = ", kChave + "coluna CONTACTBCRED: \"187.5\" não é um número inteiro!"}},
    {"data impossível", {"UPDATE LCTOCTB SET DATALCTOCTB = '2024-02-31' WHERE CHAVELCTOCTB = 1"},
     {"Registro ilegível na tabela LCTOCTB (CODIGOEMPRESA = ", kChave + "coluna DATALCTOCTB: \"2024-02-31\" não é uma data válida!"}},
    // Past the last day of the quarter's runs, inside the year's: the quarter's "between" left it out.
    {"dia 32 de março", {"UPDATE LCTOCTB SET DATALCTOCTB = '2024-03-32' WHERE CHAVELCTOCTB = 1"},
     {"Registro ilegível na tabela LCTOCTB (CODIGOEMPRESA = ", kChave + "coluna DATALCTOCTB: \"2024-03-32\" não é uma data válida!"}},
    // The last day of each run's period with a time of day sorts after it.
    {"último dia com hora",
     {"UPDATE LCTOCTB SET DATALCTOCTB = '2024-03-31 10:00:00' WHERE CHAVELCTOCTB = 1",
      "UPDATE LCTOCTB SET DATALCTOCTB = '2024-12-31 10:00:00' WHERE CHAVELCTOCTB = 2"},
     {"Registro ilegível na tabela LCTOCTB (CODIGOEMPRESA = ", " 10:00:00\" não é uma data no formato aaaa-mm-dd!"}},
    // The opening balances are summed by the query of TCE-SC and of the e-Sfinge send.
    {"saldo implantado que não é número", {"UPDATE IMPLSALDOCTB SET VALORSALDO = 'abc' WHERE CONTACTB = 5"},
     {"Registro ilegível na tabela IMPLSALDOCTB (CODIGOEMPRESA = ", "CONTACTB = 5, DATASALDO = 2024-01-01), coluna "
      "VALORSALDO: \"abc\" não é um valor válido!"},
     {"sc-ano", "rs-ano", "pr-ano", "se-trimestre"}},  // the send's case sends no opening balance
    // The origin register holds "ra" where the entries and the run say "RA": the run's origin is
    // refused at its parameter, before any file, rather than finding no income entry.
    {"origem do cadastro em minúsculas", {"UPDATE ORIGLCTOCTB SET CODIGOORIGLCTOCTB = 'ra' WHERE CODIGOORIGLCTOCTB = 'RA'"},
     {"(pOriLctoRendimento): Valor não cadastrado no parâmetro \"Origem Lançamentos Rendimentos\": \"RA\"!"},
     {"sc-ano"},
     2},
    {"valor que não é número", {"UPDATE LCTOCTB SET VALORLCTOCTB = '12,3,4' WHERE CHAVELCTOCTB = 1"},
     {"Registro ilegível na tabela LCTOCTB (CODIGOEMPRESA = ", kChave + "coluna VALORLCTOCTB: \"12,3,4\" não é um valor válido!"}},
    {"valor nulo", {kSemNotNull, "UPDATE LCTOCTB SET VALORLCTOCTB = NULL WHERE CHAVELCTOCTB = 1"},
     {"Registro ilegível na tabela LCTOCTB (CODIGOEMPRESA = ", kChave + "coluna VALORLCTOCTB: sem valor (nulo)"}},
};

// The year's (or the quarter's) run of each court and the e-Sfinge send.
std::vector<TCaso> Cortes() {
  std::vector<TCaso> r;
  for (const TCaso& c : Casos())
    if (c.Nome == "sc-ano" || c.Nome == "rs-ano" || c.Nome == "pr-ano" || c.Nome == "se-trimestre" ||
        c.Nome == "esfinge-online-trimestre")
      r.push_back(c);
  return r;
}

void Aplicar(const fs::path& banco, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(banco.c_str(), &db), SQLITE_OK);
  char* erro = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &erro);
  const std::string mensagem = erro ? erro : "";
  sqlite3_free(erro);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << mensagem;
}

TEST(HostSujoLeituraTest, ADirtyHostRowStopsTheRunNamingItAndWritesNothing) {
  nFramework::TTestFolder pasta;
  const TAmbiente base{ULMO_EXE, FAKE_ESFINGE_ONLINE, GOLDEN_DIR "/fixture.sql", pasta.Path() / "base"};
  CriarBanco(base);
  const std::vector<TCaso> cortes = Cortes();
  ASSERT_EQ(cortes.size(), 5u);
  int n = 0;
  for (const TLinhaIlegivel& linha : kLinhas) {
    const TAmbiente ambiente{base.Ulmo, base.FakeOnline, base.Fixture, pasta.Path() / std::to_string(++n)};
    fs::create_directories(ambiente.Pasta);
    fs::copy_file(base.Pasta / "golden.db", ambiente.Pasta / "golden.db");
    fs::copy_file(base.Pasta / "ulmo.toml", ambiente.Pasta / "ulmo.toml");
    for (const std::string& sql : linha.Sql) Aplicar(ambiente.Pasta / "golden.db", sql);
    for (const TCaso& corte : cortes) {
      if (!linha.Cortes.empty() && std::find(linha.Cortes.begin(), linha.Cortes.end(), corte.Nome) == linha.Cortes.end())
        continue;
      SCOPED_TRACE(linha.Nome + ", " + corte.Nome);
      const fs::path saida = ambiente.Pasta / corte.Nome;
      const TExecucao r = Executar(ambiente, corte, saida);
      EXPECT_EQ(r.Codigo, linha.Codigo) << r.Saida;
      for (const std::string& parte : linha.Mensagem) EXPECT_NE(r.Saida.find(parte), std::string::npos) << parte << "\n" << r.Saida;
      EXPECT_TRUE(nFramework::ConteudoPasta(saida).empty()) << r.Saida;
    }
  }
}

}  // namespace
