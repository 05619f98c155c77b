#include "UlmoEsfingeEnvioLctos_U.h"

#include <algorithm>

#include "Conexao_U.h"
#include "CursorSQL_U.h"
#include "DateUtils_U.h"
#include "FormatUtils_U.h"
#include "TextUtils_U.h"

namespace nUlmoEsfinge {

using namespace nFramework;

namespace {

// Every mapping row of the company for the system: the valid one is chosen among all of them,
// and only then must its court account and company account exist (the joins of the list).
const char* const kSQLPlanos =
    "select T.CONTACTB, T.DATAINICIOPLANO, T.DATAFIMPLANO, TP.CONTATCE, TP.CLASSIFCONTA, TP.DESCRCONTA, "
    "P.CONTACTB, P.CLASSIFCONTA, P.DESCRCONTA from TCEPLANOPLESPEC T left join TCEPLANO TP on "
    "TP.CODIGOSISTEMATCE = T.CODIGOSISTEMATCE and TP.CONTATCE = T.CONTATCE left join PLANOESPEC P on "
    "P.CODIGOEMPRESA = T.CODIGOEMPRESA and P.CONTACTB = T.CONTACTB where T.CODIGOEMPRESA = :pCodigoEmpresa and "
    "T.CODIGOSISTEMATCE = :pCodigoSistema";

const char* const kSQLOrigens =
    "select O.CODIGOORIGLCTOCTB, O.CODIGOTIPOMOVIMCTB, T.DESCRTIPOMOVIM from TCEORIGEMLCTOCTB O left join "
    "TCETIPOMOVIMCTB T on O.CODIGOSISTEMATCE = T.CODIGOSISTEMATCE and O.CODIGOTIPOMOVIMCTB = T.CODIGOTIPOMOVIMCTB "
    "where O.CODIGOSISTEMATCE = :pCodigoSistema";

// Entries without a history are not listed (an inner join with the histories, as the list
// always had; the histories are few and read beforehand). A day's entries are put in key order
// here: the date's index gives them in another, and the database would sort them all again.
const char* const kSQLLctos =
    "select L.CHAVELCTOCTB, L.DATALCTOCTB, L.CONTACTBDEB, L.CONTACTBCRED, L.VALORLCTOCTB, L.CODIGOORIGLCTOCTB, "
    "L.CODIGOHISTCTB, L.COMPLHIST, L.CODIGOEMPRESA from LCTOCTB L where "
    "L.CODIGOEMPRESA = :pCodigoEmpresa and L.DATALCTOCTB between :pDataInicial and :pDataFinal "
    "order by L.DATALCTOCTB";

const char* const kSQLHistoricos = "select CODIGOHISTCTB, DESCRHISTCTB from HISTORICOCTB";

std::optional<TDateTime> DataOpcional(TCursorSQL& c, int coluna) {
  return c.Nulo(coluna) ? std::nullopt : std::optional<TDateTime>(c.Data(coluna));
}

}  // namespace

void TLeitorLctosEsfinge::CarregarPlanos() {
  FPlanos.clear();
  TCursorSQL c(Conexao(), kSQLPlanos, {P.CodigoEmpresa, P.CodigoSistema}, {"TCEPLANOPLESPEC", {0, 1}});
  while (c.Proximo()) {
    if (c.Nulo(0) || c.Nulo(1)) continue;
    TPlano p;
    p.Inicio.assign(c.Texto(1));
    p.Fim.assign(c.Texto(2));
    p.SemFim = c.Nulo(2);
    p.Completo = !c.Nulo(3) && !c.Nulo(6);
    p.DataInicio = DataOpcional(c, 1);
    p.DataFim = DataOpcional(c, 2);
    if (p.Completo) {
      p.ContaTce = c.Inteiro(3);
      p.ContaCtb = c.Inteiro(6);
      p.AnoCriacao = YearOf(*p.DataInicio);
      p.ClassifTce.assign(c.Texto(4));
      p.ClassifDescrTce = p.ClassifTce + " " + std::string(c.Texto(5));
      p.ClassifDescrCtb = std::string(c.Texto(7)) + " " + std::string(c.Texto(8));
    }
    FPlanos[c.Inteiro(0)].push_back(std::move(p));
  }
  // A table of at most 1 MiB.
  constexpr int64_t kMaxTabela = 1 << 17;
  int64_t maior = -1;
  for (const auto& [conta, planos] : FPlanos) maior = conta < 0 || conta >= kMaxTabela ? kMaxTabela : std::max(maior, conta);
  FPlanosPorConta.clear();
  FPorTabela = maior < kMaxTabela;
  if (FPorTabela) {
    FPlanosPorConta.assign(static_cast<size_t>(maior + 1), nullptr);
    for (const auto& [conta, planos] : FPlanos) FPlanosPorConta[static_cast<size_t>(conta)] = &planos;
  }
}

void TLeitorLctosEsfinge::CarregarOrigens() {
  FOrigens.clear();
  TCursorSQL c(Conexao(), kSQLOrigens, {P.CodigoSistema}, {"TCEORIGEMLCTOCTB", {0}});
  while (c.Proximo()) {
    TOrigem o;
    if (!c.Nulo(1)) o.TipoMovimento = static_cast<int>(c.Inteiro(1));
    o.Descricao.assign(c.Texto(2));
    FOrigens.emplace(std::string(c.Texto(0)), std::move(o));
  }
}

void TLeitorLctosEsfinge::CarregarHistoricos() {
  FHistoricos.clear();
  TCursorSQL c(Conexao(), kSQLHistoricos, {}, {"HISTORICOCTB", {0}});
  while (c.Proximo())
    if (!c.Nulo(0)) FHistoricos.emplace(c.Inteiro(0), std::string(c.Texto(1)));
}

// Valid on the day, and no row valid that day that started later.
const TLeitorLctosEsfinge::TPlano* TLeitorLctosEsfinge::Vigente(int64_t conta, std::string_view data) const {
  const std::vector<TPlano>* planos = nullptr;
  if (FPorTabela) {
    if (conta >= 0 && static_cast<uint64_t>(conta) < FPlanosPorConta.size()) planos = FPlanosPorConta[static_cast<size_t>(conta)];
  } else if (auto it = FPlanos.find(conta); it != FPlanos.end()) {
    planos = &it->second;
  }
  if (!planos) return nullptr;
  const TPlano* vigente = nullptr;
  for (const TPlano& p : *planos)
    if (std::string_view(p.Inicio) <= data && (p.SemFim || std::string_view(p.Fim) >= data) &&
        (!vigente || p.Inicio > vigente->Inicio))
      vigente = &p;
  return vigente && vigente->Completo ? vigente : nullptr;
}

void TLeitorLctosEsfinge::Ler(int& aNumeroSeq, const std::function<void(const TLinhaLctoEsfinge&)>& aLinha) {
  CarregarPlanos();
  CarregarOrigens();
  CarregarHistoricos();
  ConferirDatasDoPeriodo(Conexao(), "LCTOCTB", "DATALCTOCTB", {"CODIGOEMPRESA", "CHAVELCTOCTB"},
                         "CODIGOEMPRESA = :pCodigoEmpresa", {P.CodigoEmpresa}, P.CompetInicial, P.CompetFinal);
  TCursorSQL l(Conexao(), kSQLLctos,
               {P.CodigoEmpresa, TVariant::FromDate(P.CompetInicial), TVariant::FromDate(P.CompetFinal)},
               {"LCTOCTB", {8, 0}});
  TLinhaLctoEsfinge r;
  std::string origem, slipDe, data;
  TDateTime quando = 0;
  const TOrigem* tipo = nullptr;
  int64_t codigoHist = 0;
  const std::string* historico = nullptr;
  // The day's entries, kept to be put in key order; the first FDia.size() slots are reused.
  size_t doDia = 0;
  auto fecharDia = [&] {
    // Mostly keyed in order already.
    auto porChave = [](const TLidoDoDia& a, const TLidoDoDia& b) { return a.Chave < b.Chave; };
    const auto fim = FDia.begin() + static_cast<std::ptrdiff_t>(doDia);
    if (!std::is_sorted(FDia.begin(), fim, porChave)) std::stable_sort(FDia.begin(), fim, porChave);
    for (size_t i = 0; i < doDia; ++i) {
      const TLidoDoDia& e = FDia[i];
      bool preenchida = false;
      for (const std::optional<int64_t>* conta : {&e.Credito, &e.Debito}) {
        if (!*conta) continue;
        const TPlano* plano = Vigente(**conta, data);
        if (!plano) continue;
        if (!preenchida) {
          if (data.compare(0, 7, slipDe) != 0) {
            slipDe = data.substr(0, 7);
            r.NumeroSlip = FormatDateTime("yyyymm", quando);
          }
          r.ChaveLctoCtb = e.Chave;
          r.TipoMovimentoContabil = e.Tipo->TipoMovimento;
          r.DescrTipoMovimentoContabil = e.Tipo->Descricao;
          r.DataLancamento = quando;
          r.ValorLancamento = e.Valor;
          if (!r.HistoricoLancamento) r.HistoricoLancamento.emplace();
          MontarHist(*e.Historico, e.Complemento, *r.HistoricoLancamento);
          preenchida = true;
        }
        r.NumeroSequencial = ++aNumeroSeq;
        r.ContaTce = plano->ContaTce;
        r.ContaCtb = plano->ContaCtb;
        r.ClassifDescrContaContabil = plano->ClassifDescrTce;
        r.TipoLancamento = conta == &e.Debito ? 2 : 1;
        r.AnoCriacaoConta = plano->AnoCriacao;
        r.CodigoContaContabil = plano->ClassifTce;
        r.DataInicioPlanoTce = plano->DataInicio;
        r.DataFimPlanoTce = plano->DataFim;
        r.ClassifDescrContaCtb = plano->ClassifDescrCtb;
        aLinha(r);
      }
    }
    doDia = 0;
  };
  while (l.Proximo()) {
    if (l.Nulo(6)) continue;
    if (const int64_t h = l.Inteiro(6); h != codigoHist || !historico) {
      codigoHist = h;
      auto it = FHistoricos.find(h);
      historico = it == FHistoricos.end() ? nullptr : &it->second;
    }
    if (!historico) continue;
    // Most entries repeat one of a few origins.
    if (l.Nulo(5)) continue;
    if (std::string_view o = l.Texto(5); o != origem || !tipo) {
      origem.assign(o);
      auto it = FOrigens.find(origem);
      tipo = it == FOrigens.end() ? nullptr : &it->second;
    }
    if (!tipo) continue;
    // Entries come day by day: a day's date is read once.
    if (std::string_view d = l.Texto(1); d != data || data.empty()) {
      fecharDia();
      data.assign(d);
      quando = l.Data(1);
    }
    if (doDia == FDia.size()) FDia.emplace_back();
    TLidoDoDia& e = FDia[doDia++];
    e.Chave = l.Inteiro(0);
    e.Debito = l.Nulo(2) ? std::nullopt : std::optional<int64_t>(l.Inteiro(2));
    e.Credito = l.Nulo(3) ? std::nullopt : std::optional<int64_t>(l.Inteiro(3));
    e.Valor = l.Moeda(4);
    e.Tipo = tipo;
    e.Historico = historico;
    e.Complemento.assign(l.Texto(7));
  }
  fecharDia();
}

}  // namespace nUlmoEsfinge
