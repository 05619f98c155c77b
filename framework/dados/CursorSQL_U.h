// TCursorSQL: a query read row by row, for results too large to hold in a dataset. Only the
// current row is in memory; the values are typed as the reader asks (money as Currency).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Conexao_U.h"
#include "Currency_U.h"
#include "DateUtils_U.h"
#include "Exceptions_U.h"
#include "SQL_U.h"

namespace nFramework {

// Where a cursor's rows come from, for the message of a row that cannot be read: the host
// table and the select's columns (0-based) that hold the row's key.
struct TOrigemCursor {
  std::string Tabela{};
  std::vector<int> Chave{};
};

class TCursorSQL {
 public:
  // The values bind the named parameters in order of first appearance. REQUIRES: the same SQL
  // text is not run again on the connection while this cursor is open (its statement is shared).
  TCursorSQL(TnDMConexao& conexao, std::string_view sql, const TValores& valores, TOrigemCursor origem = {});
  ~TCursorSQL();
  TCursorSQL(const TCursorSQL&) = delete;
  TCursorSQL& operator=(const TCursorSQL&) = delete;

  // Moves to the next row; false when there is none.
  bool Proximo();

  // Columns of the current row, 0-based. The typed reads need a value: a Null, a text that is no
  // number or an impossible date raise ELinhaIlegivel; ask Nulo first where a column is optional.
  // A court never leaves out or zeroes a row it could not read.
  bool Nulo(int coluna);
  int64_t Inteiro(int coluna);
  std::string_view Texto(int coluna);  // Null gives ""; valid until Proximo
  // Exact for integers and decimal text; a floating-point value is rounded to the fourth decimal.
  Currency Moeda(int coluna);
  // An ISO date or timestamp text ("YYYY-MM-DD...").
  TDateTime Data(int coluna);

  // The message of a row that cannot be read: "Registro ilegível na tabela T (K = v), coluna C: ...".
  [[noreturn]] void Ilegivel(int coluna, const std::string& motivo);

 private:
  void ExigirValor(int coluna);
  IStatement& FStmt;
  TOrigemCursor FOrigem;
};

// Reads the rows of `tabela` (those `filtro` selects, with `valores` for its parameters) whose
// date text in `colunaData` sorts between the period's bounds and the next valid day outside
// them ("2024-02-31" or "2024-02-29 10:00" for a period ending on 29/02/2024): a text comparison
// ("between") leaves them out of the period, so they would go missing without a word. Raises
// ELinhaIlegivel naming the first, by the `chave` columns. A server's date columns hold none.
void ConferirDatasDoPeriodo(TnDMConexao& conexao, const std::string& tabela, const std::string& colunaData,
                            const std::vector<std::string>& chave, const std::string& filtro, const TValores& valores,
                            TDateTime inicio, TDateTime fim);

}  // namespace nFramework
