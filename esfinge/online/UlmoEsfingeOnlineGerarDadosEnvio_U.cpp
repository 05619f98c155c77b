#include "UlmoEsfingeOnlineGerarDadosEnvio_U.h"

#include <algorithm>

#include "UlmoEsfingeValor_U.h"
#include "AtomicFile_U.h"
#include "Classes_U.h"
#include "Clock_U.h"
#include "Esteira_U.h"
#include "Exceptions_U.h"
#include "FormatUtils_U.h"
#include "Mapper_U.h"
#include "TextUtils_U.h"
#include "TextoMensagem_U.h"
#include "UlmoEsfingeOnlineFuncoes_U.h"
#include "UlmoEsfingeOnlineMaps_U.h"
#include "Variant_U.h"

namespace nUlmoEsfingeOnline {

using namespace nFramework;

namespace {

// A null cell reads as "" and 0.
std::string Texto(const TField* f) { return f ? f->AsString() : std::string(); }
void Texto(const TField* f, std::string& destino) {
  if (f)
    destino.assign(f->AsStringView());
  else
    destino.clear();
}
int Inteiro(const TField* f) { return f ? f->AsInteger() : 0; }
// Bank codes and numbers are texts in some grids: empty sends 0; anything else is sent whole or
// refused, never as 0 nor cut.
int64_t InteiroDeTexto(const TField* f, const char* campo, const std::string& conta) {
  const std::string texto = Trim(Texto(f));
  int64_t valor = 0;
  if (!texto.empty() && (!TryStrToInt64(texto, valor) || valor < 0))
    throw Exception("Conta contábil " + conta + ", campo " + campo + ": o valor \"" + CitarValor(texto) +
                    "\" não é um número e o e-Sfinge só o aceita em dígitos; corrija o cadastro da conta.");
  return valor;
}


int AnoMes(TDateTime d) {
  int ano, mes, dia;
  DecodeDate(d, ano, mes, dia);
  return ano * 100 + mes;
}

// The month and "yyyy-mm-dd" of the last date read: rows come day by day.
class TDataLida {
 public:
  void Ler(TDateTime d) {
    if (d == FData && FLida) return;
    FData = d;
    FLida = true;
    int ano, mes, dia;
    DecodeDate(d, ano, mes, dia);
    FAnoMes = ano * 100 + mes;
    char t[16];
    FIso.assign(t, static_cast<size_t>(std::snprintf(t, sizeof t, "%04d-%02d-%02d", ano, mes, dia)));
  }
  int AnoMes() const { return FAnoMes; }
  const std::string& Iso() const { return FIso; }

 private:
  TDateTime FData = 0;
  bool FLida = false;
  int FAnoMes = 0;
  std::string FIso;
};

// Leaves the grid on its first row however the reading ends.
class TVoltaAoInicio {
 public:
  explicit TVoltaAoInicio(TClientDataSet& ACds) : FCds(ACds) {}
  ~TVoltaAoInicio() {
    try {
      FCds.First();
    } catch (...) {
    }
  }

 private:
  TClientDataSet& FCds;
};

}  // namespace

std::shared_ptr<IGerarDadosEnvio> TUlmoEsfingeOnlineGerarDadosEnvio::New() {
  return std::make_shared<TUlmoEsfingeOnlineGerarDadosEnvio>();
}

IGerarDadosEnvio& TUlmoEsfingeOnlineGerarDadosEnvio::Config(const TRecConfig& AConfig) {
  FConfig = AConfig;
  return *this;
}

IGerarDadosEnvio& TUlmoEsfingeOnlineGerarDadosEnvio::DataSets(TClientDataSet& ACdsContaCtb, TClientDataSet& ACdsLctoCtb) {
  FCdsContaCtb = &ACdsContaCtb;
  FCdsLctoCtb = &ACdsLctoCtb;
  return *this;
}

IGerarDadosEnvio& TUlmoEsfingeOnlineGerarDadosEnvio::Lista(std::vector<TEnvioLote>& AListaEnvioLote) {
  FListaEnvioLote = &AListaEnvioLote;
  return *this;
}

IGerarDadosEnvio& TUlmoEsfingeOnlineGerarDadosEnvio::Executar() {
  if (!FCdsContaCtb || !FCdsLctoCtb) throw EInternalError("dados de envio sem datasets");
  FMeses.clear();
  FMesesLidos.clear();
  FMarcados = {};
  if (FCdsLctoCtb->IsEmpty()) return *this;
  CarregarContas();
  ProcurarMeses();
  if (FMeses.empty()) return *this;
  FContasUnicas.Avisar();
  if (FListaEnvioLote)
    for (int anoMes : FMeses) {
      TEnvioLote lote;
      lote.FAnoMes = anoMes;
      lote.FContasContabeis = FContas;
      TTextosAlterados alterados;
      Percorrer(*FCdsLctoCtb, anoMes, alterados,
                [&lote](const TLancamentoContabil& l) { lote.FLancamentosContabeis.push_back(l); });
      FListaEnvioLote->push_back(std::move(lote));
    }
  return *this;
}

TLoteJson TUlmoEsfingeOnlineGerarDadosEnvio::Lote(int AAnoMes) {
  TStringSink saida;
  TLoteJson lote = Lote(AAnoMes, saida);
  lote.Corpo.reserve(saida.Text().size() + 2);
  lote.Corpo = "[";
  lote.Corpo += saida.Text();
  lote.Corpo += ']';
  return lote;
}

TLoteJson TUlmoEsfingeOnlineGerarDadosEnvio::Lote(int AAnoMes, IOutputSink& ASaida) {
  return Lote(*FCdsLctoCtb, AAnoMes, ASaida);
}

std::function<TLoteJson(IOutputSink&)> TUlmoEsfingeOnlineGerarDadosEnvio::LoteAParte(int AAnoMes) {
  std::shared_ptr<TClientDataSet> cursor = CloneCDSMantendo(*FCdsLctoCtb);
  return [this, AAnoMes, cursor](IOutputSink& saida) { return Lote(*cursor, AAnoMes, saida); };
}

TLoteJson TUlmoEsfingeOnlineGerarDadosEnvio::Lote(TClientDataSet& ALctos, int AAnoMes, IOutputSink& ASaida) const {
  // The text goes out in pieces of about this size.
  constexpr size_t Pedaco = 256u << 10;
  TLoteJson lote;
  lote.AnoMes = AAnoMes;
  std::string texto;
  texto.reserve(Pedaco + FContasJson.size() + 4096);
  TEscritorLote escritor(texto, AAnoMes, FContasJson, static_cast<int>(FContas.size()));
  // The accounts go in every package: their cleaned texts count in each.
  TTextosAlterados alterados = FContasAlteradas;
  {
    // The grid is read here while the text is written on a thread of its own.
    TEsteira<TLancamentoContabil> esteira([&](const TLancamentoContabil& l) {
      escritor.Lancamento(l);
      if (texto.size() >= Pedaco) {
        ASaida.Write(texto);
        texto.clear();
      }
    });
    try {
      Percorrer(ALctos, AAnoMes, alterados, [&esteira](const TLancamentoContabil& l) { esteira.Acrescentar(l); });
    } catch (...) {
      esteira.Concluir();
      throw;
    }
    esteira.Concluir();
  }
  lote.Aviso = alterados.Aviso("Lote " + std::to_string(AAnoMes));
  escritor.Fechar();
  ASaida.Write(texto);
  lote.QuantidadeContas = escritor.QuantidadeContas();
  lote.QuantidadeLancamentos = escritor.QuantidadeLancamentos();
  return lote;
}

void TUlmoEsfingeOnlineGerarDadosEnvio::CarregarContas() {
  FContas.clear();
  FContasJson.clear();
  FContasUnicas = {};
  FContasAlteradas = {};
  TMapContas map;
  FieldMapper().MapearFields(*FCdsContaCtb, map);
  TVoltaAoInicio inicio(*FCdsContaCtb);
  for (FCdsContaCtb->First(); !FCdsContaCtb->Eof(); FCdsContaCtb->Next()) {
    TContaContabil c;
    std::string codigo = Texto(map.CODIGOCONTA);
    c.FAnoCriacao = map.DATAINICIOPLANOTCE && !map.DATAINICIOPLANOTCE->IsNull()
                        ? YearOf(map.DATAINICIOPLANOTCE->AsDateTime())
                        : 0;
    c.FCodigoAgencia = InteiroDeTexto(map.CODIGOAGENCIABANCARIA, "codigoAgencia", codigo);
    c.FCodigoBanco = InteiroDeTexto(map.CODIGOBANCO, "codigoBanco", codigo);
    c.FCodigoConta = InteiroDeTexto(map.CODIGOCONTABANCARIA, "codigoConta", codigo);
    c.FCodigoContaContabil = codigo;
    c.FCodigoContaSintetica = PegarContaSinteticaSuperior(codigo);
    std::string descricao = Texto(map.DESCRICAOCONTA);
    c.FNomeConta = Texto(map.NOMECONTA);
    c.FDescricaoConta = descricao.empty() ? c.FNomeConta : descricao;
    // Free text as the package may hold it; every package counts the accounts' changes.
    for (auto [texto, campo] : {std::pair{&c.FNomeConta, "nomeConta"}, std::pair{&c.FDescricaoConta, "descricaoConta"}})
      LimparTextoLivre(*texto, TEncoding::Utf8, FContasAlteradas, [&] { return "conta " + codigo + ", campo " + campo; });
    c.FIndicativoContaAnalitica = Texto(map.INDICATIVOCONTAANALITICA);
    c.FNumeroNivel = QtdNiveisSemZero(codigo);
    c.FTipoConta = Inteiro(map.TIPOCONTACONTABIL);
    c.FTipoNaturezaSaldo = Inteiro(map.TIPONATUREZASALDO);
    const int64_t contaCtb = map.CONTACTB && !map.CONTACTB->IsNull() ? map.CONTACTB->AsLargeInt() : 0;
    if (FContasUnicas.Primeira(c.FAnoCriacao, codigo, ObjectToJsonString(c), contaCtb)) FContas.push_back(std::move(c));
  }
  std::stable_sort(FContas.begin(), FContas.end(), [](const TContaContabil& a, const TContaContabil& b) {
    return a.FCodigoContaContabil < b.FCodigoContaContabil;
  });
  for (size_t i = 0; i < FContas.size(); ++i) {
    if (i) FContasJson += ',';
    EscreverJson(FContasJson, FContas[i]);
  }
}

// One pass over the grid: where each month of the period (up to the current month) has rows,
// and which rows are of none of them.
void TUlmoEsfingeOnlineGerarDadosEnvio::ProcurarMeses() {
  const int primeiro = AnoMes(FConfig.CompetenciaInicial);
  const int ultimo = std::min(AnoMes(FConfig.CompetenciaFinal), AnoMes(Now()));
  TMapLctos map;
  FieldMapper().MapearFields(*FCdsLctoCtb, map);
  std::vector<int> ultimoSeq;
  TVoltaAoInicio inicio(*FCdsLctoCtb);
  TDataLida lida;
  for (FCdsLctoCtb->First(); !FCdsLctoCtb->Eof(); FCdsLctoCtb->Next()) {
    ++FMarcados.Quantidade;
    int mes = 0;
    if (map.DATALANCAMENTO && !map.DATALANCAMENTO->IsNull()) {
      lida.Ler(map.DATALANCAMENTO->AsDateTime());
      mes = lida.AnoMes();
    }
    if (mes == 0 || mes < primeiro || mes > ultimo) {
      if (FMarcados.Fora++ < 10)
        FMarcados.PrimeirosFora.push_back(map.NUMEROSEQUENCIAL ? map.NUMEROSEQUENCIAL->AsString()
                                                               : std::to_string(FMarcados.Quantidade));
      continue;
    }
    const int seq = Inteiro(map.NUMEROSEQUENCIAL);
    const int posicao = FCdsLctoCtb->RecNo();
    auto it = std::find_if(FMesesLidos.begin(), FMesesLidos.end(), [mes](const TMes& m) { return m.AnoMes == mes; });
    if (it == FMesesLidos.end()) {
      FMesesLidos.push_back({mes, posicao, posicao, true});
      ultimoSeq.push_back(seq);
      continue;
    }
    int& anterior = ultimoSeq[static_cast<size_t>(it - FMesesLidos.begin())];
    if (seq <= anterior) it->EmOrdem = false;
    anterior = seq;
    it->Ultima = posicao;
  }
  std::sort(FMesesLidos.begin(), FMesesLidos.end(), [](const TMes& a, const TMes& b) { return a.AnoMes < b.AnoMes; });
  for (const TMes& m : FMesesLidos) FMeses.push_back(m.AnoMes);
}

// A grid in date order (as the send fills it) finds the month's first row by its date rather
// than walking there row by row from the first; any other order walks.
void TUlmoEsfingeOnlineGerarDadosEnvio::IrParaPrimeira(TClientDataSet& g, const TMes& AMes) {
  const std::string& indice = g.IndexFieldNames();
  if (SameText(Trim(indice.substr(0, indice.find(';'))), "DataLancamento")) {
    g.FindNearest({TVariant::FromDate(EncodeDate(AMes.AnoMes / 100, AMes.AnoMes % 100, 1))});
    if (g.RecNo() == AMes.Primeira) return;
  }
  g.First();
  g.MoveBy(AMes.Primeira - 1);
}

void TUlmoEsfingeOnlineGerarDadosEnvio::Percorrer(TClientDataSet& ALctos, int AAnoMes, TTextosAlterados& AAlterados,
                                                  const std::function<void(const TLancamentoContabil&)>& AVisitar) const {
  auto it = std::find_if(FMesesLidos.begin(), FMesesLidos.end(), [AAnoMes](const TMes& m) { return m.AnoMes == AAnoMes; });
  if (it == FMesesLidos.end()) throw EInternalError("lote de um mês sem lançamentos: " + std::to_string(AAnoMes));
  const TMes mes = *it;
  TMapLctos map;
  FieldMapper().MapearFields(ALctos, map);
  TVoltaAoInicio inicio(ALctos);
  // Rows out of sequence (opening rows among a month's entries) are gathered and sorted; the
  // order among equal numbers is the date's, then the grid's.
  std::vector<std::pair<TDateTime, TLancamentoContabil>> foraDeOrdem;
  TLancamentoContabil l;
  std::string historicoLido;  // as the grid holds it, before cleaning
  bool historicoVisto = false, historicoAlterado = false;
  IrParaPrimeira(ALctos, mes);
  TDataLida lida;
  for (; !ALctos.Eof() && ALctos.RecNo() <= mes.Ultima; ALctos.Next()) {
    if (map.DATALANCAMENTO->IsNull()) continue;
    const TDateTime data = map.DATALANCAMENTO->AsDateTime();
    lida.Ler(data);
    if (lida.AnoMes() != AAnoMes) continue;
    l.FAnoCriacao = Inteiro(map.ANOCRIACAOCONTA);
    Texto(map.CODIGOCONTACONTABIL, l.FCodigoContaContabil);
    l.FDataLancamento = lida.Iso();
    auto onde = [&] {
      return "lançamento " + std::to_string(Inteiro(map.NUMEROSEQUENCIAL)) + ", campo historicoLancamento";
    };
    // The two sides of an entry come one after the other with one history: it is cleaned once,
    // and each side counts its change.
    const std::string_view historico =
        map.HISTORICOLANCAMENTO ? map.HISTORICOLANCAMENTO->AsStringView() : std::string_view();
    if (!historicoVisto || historico != historicoLido) {
      historicoVisto = true;
      historicoLido.assign(historico);
      historicoAlterado = LimparTextoLivre(historico, TEncoding::Utf8, l.FHistoricoLancamento);
      if (!historicoAlterado) l.FHistoricoLancamento = historicoLido;
    }
    if (historicoAlterado) AAlterados.Registrar(onde);
    l.FNumeroSequencial = Inteiro(map.NUMEROSEQUENCIAL);
    Texto(map.NUMEROSLIP, l.FNumeroSlip);
    l.FTipoLancamento = Inteiro(map.TIPOLANCAMENTO);
    l.FTipoMovimentoContabil = Inteiro(map.TIPOMOVIMENTOCONTABIL);
    l.FValorLancamento.clear();
    nUlmoEsfinge::AcrescentarValorEsfinge(l.FValorLancamento,
                                          map.VALORLANCAMENTO ? map.VALORLANCAMENTO->AsCurrency() : Currency());
    if (mes.EmOrdem)
      AVisitar(l);
    else
      foraDeOrdem.emplace_back(data, l);
  }
  std::stable_sort(foraDeOrdem.begin(), foraDeOrdem.end(), [](const auto& a, const auto& b) {
    if (a.second.FNumeroSequencial != b.second.FNumeroSequencial)
      return a.second.FNumeroSequencial < b.second.FNumeroSequencial;
    return a.first < b.first;
  });
  for (const auto& r : foraDeOrdem) AVisitar(r.second);
}

}  // namespace nUlmoEsfingeOnline
