// TUlmoEsfingeOnlineGerarDadosEnvio: builds the monthly packages of a sending run from the
// marked rows of the accounts and entries grids: one package per month of the period (up to
// the current month) that has entries, each with every marked court account once (the first
// row of a court account mapped by several company accounts; a warning names those whose rows
// differ) and the month's entries in sequence order. The accounts are read once per run; a
// month's package is written as JSON text as its rows are read, one month at a time, into a
// sink a piece at a time (a year of a large company is hundreds of megabytes of JSON). The
// grids' order, ranges and filters are left as they are.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TextoLivre_U.h"
#include "UlmoContasTceUnicas_U.h"
#include "UlmoEsfingeOnlineInterfaces_U.h"

namespace nUlmoEsfingeOnline {

class TUlmoEsfingeOnlineGerarDadosEnvio : public IGerarDadosEnvio {
 public:
  static std::shared_ptr<IGerarDadosEnvio> New();
  IGerarDadosEnvio& Config(const TRecConfig& AConfig) override;
  IGerarDadosEnvio& DataSets(nFramework::TClientDataSet& ACdsContaCtb, nFramework::TClientDataSet& ACdsLctoCtb) override;
  IGerarDadosEnvio& Lista(std::vector<TEnvioLote>& AListaEnvioLote) override;
  // REQUIRES: DataSets was given.
  IGerarDadosEnvio& Executar() override;
  const std::vector<int>& Meses() const override { return FMeses; }
  const TLctosMarcados& LctosMarcados() const override { return FMarcados; }
  TLoteJson Lote(int AAnoMes) override;
  TLoteJson Lote(int AAnoMes, nFramework::IOutputSink& ASaida) override;
  std::function<TLoteJson(nFramework::IOutputSink&)> LoteAParte(int AAnoMes) override;

 private:
  struct TMes {
    int AnoMes = 0;
    int Primeira = 0, Ultima = 0;  // positions (RecNo) of its first and last rows in the grid
    bool EmOrdem = true;           // its rows come in increasing sequence numbers
  };
  void CarregarContas();
  // Also counts the marked rows for FMarcados.
  void ProcurarMeses();
  // ALctos: the entries' grid or a clone of it in the same order (CloneCDSMantendo), which
  // only this call moves.
  TLoteJson Lote(nFramework::TClientDataSet& ALctos, int AAnoMes, nFramework::IOutputSink& ASaida) const;
  // Puts the cursor on the month's first row.
  static void IrParaPrimeira(nFramework::TClientDataSet& ALctos, const TMes& AMes);
  // Visits the month's entries in sequence order.
  // Free texts are cleaned as they are read, each change counted in AAlterados.
  void Percorrer(nFramework::TClientDataSet& ALctos, int AAnoMes, nFramework::TTextosAlterados& AAlterados,
                 const std::function<void(const TLancamentoContabil&)>& AVisitar) const;

  TRecConfig FConfig;
  nFramework::TClientDataSet* FCdsContaCtb = nullptr;
  nFramework::TClientDataSet* FCdsLctoCtb = nullptr;
  std::vector<TEnvioLote>* FListaEnvioLote = nullptr;
  std::vector<TContaContabil> FContas;  // sorted by court classification
  std::string FContasJson;              // their JSON objects, comma-separated
  nFramework::TTextosAlterados FContasAlteradas;  // the accounts' cleaned texts
  std::vector<TMes> FMesesLidos;
  std::vector<int> FMeses;
  TLctosMarcados FMarcados;
  nUlmoEsfinge::TContasTceUnicas FContasUnicas;
};

}  // namespace nUlmoEsfingeOnline
