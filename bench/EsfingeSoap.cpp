// Memory of the e-Sfinge SOAP send: fills an accounts and an entries grid of the size asked, over
// one year, and sends both to the fake SOAP court in this process. Prints the resident memory
// after the fill and the peak during the send: what the send adds over the grids it reads.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Configuracao_U.h"
#include "ControleMensagem_U.h"
#include "FakeEsfingeSoap_U.h"
#include "FormatUtils_U.h"
#include "UlmoEnviarArquivosCtbeSFingeFuncoes_U.h"
#include "UlmoEnviarArquivosCtbeSFinge_U.h"

using namespace nFramework;

namespace {

// VmRSS or VmHWM of this process, in MiB.
double Memoria(const char* aCampo) {
  std::ifstream f("/proc/self/status");
  std::string linha;
  while (std::getline(f, linha))
    if (linha.rfind(aCampo, 0) == 0) return std::atof(linha.c_str() + std::string(aCampo).size()) / 1024.0;
  return 0;
}

// Resets the peak the kernel keeps (VmHWM) to the present resident memory.
void ZerarPico() { std::ofstream("/proc/self/clear_refs") << "5"; }

std::string Codigo(int i) {
  char b[16];
  std::snprintf(b, sizeof b, "1.%05d", i);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  const int lancamentos = argc > 1 ? std::atoi(argv[1]) : 200000;
  const int contas = argc > 2 ? std::atoi(argv[2]) : 2000;
  nUlmoEsfingeTeste::TFakeTribunal tribunal;
  tribunal.DescartarCorpos();
  nConfig().SetValor(nUlmoEsfingeSoap::ChaveProtocolo, "http");
  nConfig().SetValor(nUlmoEsfingeSoap::ChaveHostProducao, "127.0.0.1:" + std::to_string(tribunal.Porta()));

  TClientDataSet c;
  c.AddFieldDef("DataInicioPlanoTCE", TFieldType::ftDate);
  c.AddFieldDef("CodigoConta", TFieldType::ftString, 50);
  c.AddFieldDef("NomeConta", TFieldType::ftString, 100);
  c.AddFieldDef("DescricaoConta", TFieldType::ftString, 255);
  c.AddFieldDef("IndicativoContaAnalitica", TFieldType::ftString, 1);
  c.AddFieldDef("CodigoContaSintetica", TFieldType::ftString, 50);
  c.AddFieldDef("CodigoContaBancaria", TFieldType::ftString, 10);
  for (const char* n : {"TipoContaContabil", "NumeroNivel", "TipoNaturezaSaldo", "CodigoBanco", "CodigoAgenciaBancaria"})
    c.AddFieldDef(n, TFieldType::ftInteger);
  c.CreateDataSet();
  for (int i = 0; i < contas; ++i)
    c.AppendRecord({EncodeDate(2021, 1, 1), Codigo(i), "Conta " + Codigo(i), "Descrição da conta " + Codigo(i), "S",
                    "", "", 2, 7, 1, 0, 0});

  TClientDataSet l;
  l.AddFieldDef("NumeroSlip", TFieldType::ftString, 16);
  l.AddFieldDef("CodigoContaContabil", TFieldType::ftString, 50);
  l.AddFieldDef("HistoricoLancamento", TFieldType::ftString, 150);
  l.AddFieldDef("DataLancamento", TFieldType::ftDateTime);
  l.AddFieldDef("ValorLancamento", TFieldType::ftFloat);
  for (const char* n : {"NumeroSequencial", "TipoLancamento", "TipoMovimentoContabil", "AnoCriacaoConta"})
    l.AddFieldDef(n, TFieldType::ftInteger);
  l.CreateDataSet();
  const TDateTime inicio = EncodeDate(2021, 1, 1);
  for (int i = 0; i < lancamentos; ++i)
    l.AppendRecord({"S" + std::to_string(i / 2 + 1), Codigo(i % contas),
                    "Pagamento do documento " + std::to_string(i) + " conforme nota fiscal e contrato",
                    TDateTime(inicio + static_cast<double>(i) * 365 / lancamentos), 100 + (i % 997) * 1.25, i + 1, 1, 1 + i % 2,
                    2021});

  const double preenchido = Memoria("VmRSS:");
  ZerarPico();
  const auto t0 = std::chrono::steady_clock::now();
  {
    nUlmoEsfingeSoap::TUlmoEnviarArquivosCtbeSFinge envio("usuario", "senha", "1234");
    envio.EnviarInformacoesContasWB(c);
    envio.EnviarInformacoesLancamentosWB(l);
  }
  const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const double pico = Memoria("VmHWM:");
  std::printf("%d lançamentos, %d contas, %zu chamadas: grades %.1f MiB, pico do envio %.1f MiB (+%.1f MiB), %.2f s\n",
              lancamentos, contas, tribunal.Requisicoes().size(), preenchido, pico, pico - preenchido, segundos);
}
