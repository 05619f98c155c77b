#include "CursorSQL_U.h"

#include <cmath>

#include "FormatUtils_U.h"
#include "TextoMensagem_U.h"
#include "Variant_U.h"

namespace nFramework {

namespace {

IStatement& Preparado(TnDMConexao& conexao, std::string_view sql, const TValores& valores) {
  TnDMConexao::TPrepared& p = conexao.Preparar(sql);
  for (size_t i = 0; i < p.Nomes.size(); ++i) p.Stmt->Bind(static_cast<int>(i) + 1, i < valores.size() ? valores[i] : Null);
  return *p.Stmt;
}

int Digitos(std::string_view t, size_t de, size_t n, bool& ok) {
  int v = 0;
  for (size_t i = de; i < de + n; ++i) {
    if (t[i] < '0' || t[i] > '9') ok = false;
    v = v * 10 + (t[i] - '0');
  }
  return v;
}

std::string Citado(std::string_view t) { return "\"" + CitarValor(t) + "\""; }

}  // namespace

TCursorSQL::TCursorSQL(TnDMConexao& conexao, std::string_view sql, const TValores& valores, TOrigemCursor origem)
    : FStmt(Preparado(conexao, sql, valores)), FOrigem(std::move(origem)) {}

TCursorSQL::~TCursorSQL() { FStmt.Reset(); }

bool TCursorSQL::Proximo() { return FStmt.Step(); }

bool TCursorSQL::Nulo(int coluna) { return FStmt.ColumnKind(coluna) == TColumnKind::Null; }

void TCursorSQL::Ilegivel(int coluna, const std::string& motivo) {
  std::string chave;
  for (int k : FOrigem.Chave)
    chave += (chave.empty() ? "" : ", ") + FStmt.ColumnName(k) + " = " +
             (Nulo(k) ? std::string("nulo") : CitarValor(FStmt.ColumnText(k)));
  std::string onde = FOrigem.Tabela.empty() ? std::string("da consulta") : "na tabela " + FOrigem.Tabela;
  if (!chave.empty()) onde += " (" + chave + ")";
  throw ELinhaIlegivel("Registro ilegível " + onde + ", coluna " + FStmt.ColumnName(coluna) + ": " + motivo + "!");
}

void TCursorSQL::ExigirValor(int coluna) {
  if (Nulo(coluna)) Ilegivel(coluna, "sem valor (nulo), mas o valor é obrigatório");
}

int64_t TCursorSQL::Inteiro(int coluna) {
  ExigirValor(coluna);
  switch (FStmt.ColumnKind(coluna)) {
    case TColumnKind::Integer: return FStmt.ColumnInt64(coluna);
    default: {
      std::string_view t = FStmt.ColumnText(coluna);
      int64_t n;
      if (TryStrToInt64(t, n)) return n;
      // "17.0" from a decimal column is the code 17; "17.5" is no code at all.
      double d;
      if (TryStrToFloat(std::string(t), d) && std::fabs(d) < 9.2e18 && d == std::trunc(d)) return static_cast<int64_t>(d);
      Ilegivel(coluna, Citado(t) + " não é um número inteiro");
    }
  }
}

std::string_view TCursorSQL::Texto(int coluna) {
  return FStmt.ColumnKind(coluna) == TColumnKind::Null ? std::string_view() : FStmt.ColumnText(coluna);
}

Currency TCursorSQL::Moeda(int coluna) {
  ExigirValor(coluna);
  try {
    switch (FStmt.ColumnKind(coluna)) {
      case TColumnKind::Integer: return Currency::FromInt(FStmt.ColumnInt64(coluna));
      case TColumnKind::Float: {
        // The common case without the decimal text: a double within a thousandth of a whole
        // ten-thousandth is that amount, as FromDouble would read it.
        const double v = FStmt.ColumnDouble(coluna), d = v * 10000;
        if (std::fabs(v) < 1e10) {
          const double inteiro = std::nearbyint(d);
          if (std::fabs(d - inteiro) < 1e-3) return Currency::FromRaw(static_cast<int64_t>(inteiro));
        }
        return Currency::FromDouble(v);
      }
      default: return Currency::FromString(std::string(FStmt.ColumnText(coluna)));
    }
  } catch (const EConvertError&) {
    Ilegivel(coluna, Citado(FStmt.ColumnText(coluna)) + " não é um valor válido");
  }
}

TDateTime TCursorSQL::Data(int coluna) {
  ExigirValor(coluna);
  std::string_view t = FStmt.ColumnText(coluna);
  bool ok = t.size() >= 10 && t[4] == '-' && t[7] == '-';
  if (ok) {
    int ano = Digitos(t, 0, 4, ok), mes = Digitos(t, 5, 2, ok), dia = Digitos(t, 8, 2, ok);
    if (ok && t.size() == 10)
      if (auto d = TryEncodeDate(ano, mes, dia)) return *d;
  }
  if (auto d = TryISOToDateTime(t)) return *d;
  Ilegivel(coluna, Citado(t) + " não é uma data válida");
}

void ConferirDatasDoPeriodo(TnDMConexao& conexao, const std::string& tabela, const std::string& colunaData,
                            const std::vector<std::string>& chave, const std::string& filtro, const TValores& valores,
                            TDateTime inicio, TDateTime fim) {
  std::string colunas;
  for (const std::string& c : chave) colunas += c + ", ";
  // The parameters after the filter's own, in order of first appearance.
  const std::string sql = "select " + colunas + colunaData + " from " + tabela + " where " + filtro + " and ((" +
                          colunaData + " > :pUlmoFim and " + colunaData + " < :pUlmoDiaSeguinte) or (" + colunaData +
                          " > :pUlmoDiaAnterior and " + colunaData + " < :pUlmoInicio))";
  TValores todos = valores;
  for (TDateTime d : {fim, fim + 1, inicio - 1, inicio}) todos.push_back(TVariant::FromDate(DateOf(d)));
  std::vector<int> colunasChave;
  for (size_t i = 0; i < chave.size(); ++i) colunasChave.push_back(static_cast<int>(i));
  TCursorSQL c(conexao, sql, todos, {tabela, colunasChave});
  const int coluna = static_cast<int>(chave.size());
  while (c.Proximo()) {
    // The last day with a time of day belongs to the period, yet the comparison left it out; the
    // day before the start with one is rightly out.
    if (DateOf(c.Data(coluna)) == DateOf(fim))
      c.Ilegivel(coluna, "\"" + CitarValor(c.Texto(coluna)) + "\" não é uma data no formato aaaa-mm-dd");
  }
}

}  // namespace nFramework
