#include "EscritorSagres_U.h"

#include <algorithm>

#include "Exceptions_U.h"
#include "FormatUtils_U.h"
#include "TextUtils_U.h"
#include "TextoMensagem_U.h"

namespace nUlmoSagres {

using namespace nFramework;

namespace {
constexpr size_t kTamanhoBloco = 64 * 1024;
constexpr std::string_view kIndentacao = "  ";

constexpr TCampo Livre(const char* nome, int largura = 0) { return {.Nome = nome, .Largura = largura}; }
constexpr TCampo Ident(const char* nome) { return {.Nome = nome, .Tipo = TTipoCampo::Identificador}; }
// Digits; with a width, zero-filled up to it and never cut.
constexpr TCampo Num(const char* nome, int largura = 0) {
  return {.Nome = nome, .Largura = largura, .Tipo = TTipoCampo::Numero, .Preenchimento = '0'};
}
// Digits within a width, not filled.
constexpr TCampo NumAte(const char* nome, int largura) {
  return {.Nome = nome, .Largura = largura, .Tipo = TTipoCampo::Numero};
}
constexpr TCampo Dt(const char* nome) { return {.Nome = nome, .Tipo = TTipoCampo::Data}; }
constexpr TCampo Vl(const char* nome) { return {.Nome = nome, .Tipo = TTipoCampo::Valor}; }

// PrestacaoContas
constexpr TCampo kCodigoUnidGestora = Ident("exec:codigoUnidGestora"), kNomeUnidGestora = Livre("exec:nomeUnidGestora"),
                 kCpfContador = Ident("exec:cpfContador"), kCpfGestor = Ident("exec:cpfGestor"),
                 kAnoReferencia = Num("exec:anoReferencia"), kMesReferencia = Num("exec:mesReferencia"),
                 kVersaoXml = Num("exec:versaoXml"), kDiaInicPresContas = Num("exec:diaInicPresContas"),
                 kDiaFinaPresContas = Num("exec:diaFinaPresContas");
// Pagamento and Retencao
constexpr TCampo kNumeroPagamento = Num("exec:numeroPagamento", 10), kAnoPagamento = Num("exec:anoPagamento"),
                 kDataPagamento = Dt("exec:dataPagamento"), kValorPagamento = Vl("exec:valorPagamento"),
                 kNaturezaPagamento = Num("exec:naturezaPagamento"), kCpfCnpjCredor = Ident("exec:cpfCnpjCredor"),
                 kNomeRazaoSocialCredor = Livre("exec:nomeRazaoSocialCredor", 100),
                 kDataEmissaoNota = Dt("genEmp:dataEmissaoNota"), kNumeroNotaFiscal = Num("genEmp:numeroNotaFiscal", 10),
                 kNrSerieNotaFiscal = Livre("genEmp:nrSerieNotaFiscal", 3), kTipoRetencao = Ident("exec:tipoRetencao"),
                 kValorRetencao = Vl("exec:valorRetencao");
// Receita, Despesa
constexpr TCampo kTipoReceita = Num("exec:tipoReceita"), kValorArrecadadoNoMes = Vl("exec:valorArrecadadoNoMes"),
                 kTipoDespesa = Num("exec:tipoDespesa"), kValorDespesaNoMes = Vl("exec:valorDespesaNoMes");
// ContaBancaria
constexpr TCampo kCodigoBanco = Num("exec:codigoBanco", 3), kCodigoAgencia = NumAte("exec:codigoAgencia", 6),
                 kNumeroContaBancaria = Ident("exec:numeroContaBancaria"),
                 kValorSaldoInicialNoMes = Vl("exec:valorSaldoInicialNoMes"),
                 kValorTotalDebitos = Vl("exec:valorTotalDebitos"), kValorTotalCreditos = Vl("exec:valorTotalCreditos"),
                 kValorConciliacao = Vl("exec:valorConciliacao");
// Patrimonio, Almoxarifado
constexpr TCampo kTipoPatrimonio = Ident("exec:tipoPatrimonio"), kTipoLancamento = Ident("exec:tipoLancamento"),
                 kVlLancamento = Vl("exec:vl_Lancamento"), kVlSaldoInicial = Vl("exec:vl_SaldoInicial"),
                 kVlEntrada = Vl("exec:vl_Entrada"), kVlSaida = Vl("exec:vl_Saida"), kVlSaldoFinal = Vl("exec:vl_SaldoFinal");

// A negative invoice number has no digits to fill: written as it is, the sign first.
std::string Digitos(int64_t valor) { return std::to_string(valor); }

}  // namespace

const std::vector<TCampo>& CamposSagres() {
  static const std::vector<TCampo> campos = {
      kCodigoUnidGestora, kNomeUnidGestora, kCpfContador, kCpfGestor, kAnoReferencia, kMesReferencia, kVersaoXml,
      kDiaInicPresContas, kDiaFinaPresContas, kNumeroPagamento, kAnoPagamento, kDataPagamento, kValorPagamento,
      kNaturezaPagamento, kCpfCnpjCredor, kNomeRazaoSocialCredor, kDataEmissaoNota, kNumeroNotaFiscal,
      kNrSerieNotaFiscal, kTipoRetencao, kValorRetencao, kTipoReceita, kValorArrecadadoNoMes, kTipoDespesa,
      kValorDespesaNoMes, kCodigoBanco, kCodigoAgencia, kNumeroContaBancaria, kValorSaldoInicialNoMes,
      kValorTotalDebitos, kValorTotalCreditos, kValorConciliacao, kTipoPatrimonio, kTipoLancamento, kVlLancamento,
      kVlSaldoInicial, kVlEntrada, kVlSaida, kVlSaldoFinal};
  return campos;
}

std::string TEscritorSagres::Moeda(Currency valor) {
  std::string s = FormatFloat("0.00", valor);
  if (auto p = s.find(','); p != std::string::npos) s[p] = '.';
  return s;
}

std::string TEscritorSagres::Data(TDateTime data) { return FormatDateTime("yyyy-mm-dd", data); }

std::string TEscritorSagres::Preencher(std::string_view s, int n) { return PreencherEsquerda(s, n, "0"); }

std::string TEscritorSagres::Cortar(std::string_view s, size_t n) {
  // Counted in characters, not bytes: a name must not be cut inside an accented letter.
  size_t bytes = 0, chars = 0;
  while (bytes < s.size() && chars < n) {
    unsigned char c = static_cast<unsigned char>(s[bytes]);
    bytes += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++chars;
  }
  return std::string(s.substr(0, std::min(bytes, s.size())));
}

void TEscritorSagres::Escapar(std::string& saida, std::string_view texto) {
  for (char ch : texto) {
    if (ch == '&') {
      saida += "&amp;";
    } else if (ch == '<') {
      saida += "&lt;";
    } else if (ch == '>') {
      saida += "&gt;";
    } else {
      saida += ch;
    }
  }
}

TEscritorSagres::TEscritorSagres(IOutputSink& saida, std::string arquivo) : FSaida(saida), FArquivo(std::move(arquivo)) {
  FBloco.reserve(kTamanhoBloco + 4096);
  FBloco += "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<exec:ExecucaoEmpresas xmlns:exec=\"http://";
  FBloco += kHostSagres;
  FBloco += "/sagres2017/xml/ExecucaoEmpresas\" xmlns:genEmp=\"http://";
  FBloco += kHostSagres;
  FBloco += "/sagres2017/xml/GenericosEmpresas\"";
}

void TEscritorSagres::Registro(TOrdem ordem, const char* nome, std::string chave) {
  if (FConcluido) throw EInternalError("registro SAGRES gravado após o fim do documento");
  if (ordem < FOrdem || (ordem == FOrdem && (ordem == oPrestacao || ordem == oAlmoxarifado)) ||
      (FOrdem < 0 && ordem != oPrestacao))
    throw EInternalError(std::string("registro SAGRES fora de ordem: ") + nome);
  if (FOrdem < 0) FBloco += '>';
  FOrdem = ordem;
  Abrir(1, nome);
  FAberto = nome;
  FRegistro = nome;
  if (!chave.empty()) FRegistro.append(" ").append(chave);
}

void TEscritorSagres::Abrir(int nivel, std::string_view nome) {
  FBloco += '\n';
  for (int i = 0; i < nivel; ++i) FBloco += kIndentacao;
  FBloco += '<';
  FBloco += nome;
  FBloco += '>';
}

void TEscritorSagres::Fechar(int nivel, std::string_view nome) {
  FBloco += '\n';
  for (int i = 0; i < nivel; ++i) FBloco += kIndentacao;
  FBloco += "</";
  FBloco += nome;
  FBloco += '>';
}

void TEscritorSagres::Elemento(int nivel, const TCampo& campo, std::string_view texto) {
  if (campo.Tipo == TTipoCampo::Texto) {
    if (LimparTextoLivre(texto, TEncoding::Utf8, FLimpo)) {
      FTextosAlterados.Registrar([&] { return "registro " + FRegistro + ", campo " + campo.Nome; });
      texto = FLimpo;
    }
    if (campo.Largura > 0 && campo.Corta) {
      FValor = Cortar(texto, static_cast<size_t>(campo.Largura));
      texto = FValor;
    }
  } else {
    // An identifier, a number, a date or an amount is written as it is, or not at all.
    std::string ignorado;
    if (LimparTextoLivre(texto, TEncoding::Utf8, ignorado))
      throw EFileError("Arquivo " + FArquivo + ", registro " + FRegistro + ", campo " + campo.Nome + ": o valor \"" +
                       CitarValor(texto) + "\" contém quebra de linha, outro caractere de controle ou UTF-8 inválido");
    if (campo.Largura > 0) {
      if (Cortar(texto, static_cast<size_t>(campo.Largura)).size() < texto.size())
        throw ENaoCabe(FArquivo, FRegistro, {}, campo.Nome, CitarValor(texto), campo.Largura, false);
      if (campo.Preenchimento == '0') {
        FValor = Preencher(texto, campo.Largura);
        texto = FValor;
      }
    }
  }
  Abrir(nivel, campo.Nome);
  Escapar(FBloco, texto);
  FBloco += "</";
  FBloco += campo.Nome;
  FBloco += '>';
}

void TEscritorSagres::Elemento(int nivel, const TCampo& campo, int64_t valor) {
  Elemento(nivel, campo, Digitos(valor));
}

void TEscritorSagres::Descarregar() {
  if (FAberto) {
    Fechar(1, FAberto);
    FAberto = nullptr;
  }
  if (FBloco.size() < kTamanhoBloco) return;
  FSaida.Write(FBloco);
  FBytes += FBloco.size();
  FBloco.clear();
}

void TEscritorSagres::PrestacaoContas(const TPrestacaoContasSagres& p) {
  Registro(oPrestacao, "exec:PrestacaoContas");
  Elemento(2, kCodigoUnidGestora, p.CodigoUnidGestora);
  Elemento(2, kNomeUnidGestora, p.NomeUnidGestora);
  Elemento(2, kCpfContador, p.CpfContador);
  Elemento(2, kCpfGestor, p.CpfGestor);
  Elemento(2, kAnoReferencia, YearOf(p.Inicio));
  Elemento(2, kMesReferencia, MonthOf(p.Inicio));
  Elemento(2, kVersaoXml, 0);
  Elemento(2, kDiaInicPresContas, DayOf(p.Inicio));
  Elemento(2, kDiaFinaPresContas, DayOf(p.Fim));
  Descarregar();
}

void TEscritorSagres::Pagamento(const TPagamentoSagres& p) {
  Registro(oPagamento, "exec:Pagamento", CitarValor(p.Numero));
  Elemento(2, kNumeroPagamento, p.Numero);
  Elemento(2, kAnoPagamento, YearOf(p.Data));
  Elemento(2, kDataPagamento, Data(p.Data));
  Elemento(2, kValorPagamento, Moeda(p.Valor));
  Elemento(2, kNaturezaPagamento, p.Natureza);
  Elemento(2, kCpfCnpjCredor, p.CpfCnpjCredor);
  Elemento(2, kNomeRazaoSocialCredor, p.NomeCredor);
  Abrir(2, "exec:TipoDocumentoPagamento");
  Abrir(3, "genEmp:NotaFiscal");
  Elemento(4, kDataEmissaoNota, Data(p.EmissaoNota));
  Elemento(4, kNumeroNotaFiscal, p.NumeroNota);
  Elemento(4, kNrSerieNotaFiscal, p.SerieNota);
  Fechar(3, "genEmp:NotaFiscal");
  Fechar(2, "exec:TipoDocumentoPagamento");
  Descarregar();
}

void TEscritorSagres::Retencao(const TRetencaoSagres& r) {
  Registro(oRetencao, "exec:Retencao", Digitos(r.NumeroNota));
  Elemento(2, kNumeroPagamento, r.NumeroNota);
  Elemento(2, kAnoPagamento, YearOf(r.Data));
  Elemento(2, kTipoRetencao, r.Tipo);
  Elemento(2, kValorRetencao, Moeda(r.Valor));
  Descarregar();
}

void TEscritorSagres::Receita(int tipo, Currency valor) {
  Registro(oReceita, "exec:Receita");
  Elemento(2, kTipoReceita, tipo);
  Elemento(2, kValorArrecadadoNoMes, Moeda(valor));
  Descarregar();
}

void TEscritorSagres::Despesa(int tipo, Currency valor) {
  Registro(oDespesa, "exec:Despesa");
  Elemento(2, kTipoDespesa, tipo);
  Elemento(2, kValorDespesaNoMes, Moeda(valor));
  Descarregar();
}

void TEscritorSagres::ContaBancaria(const TContaBancariaSagres& c) {
  Registro(oConta, "exec:ContaBancaria", CitarValor(c.Conta));
  Elemento(2, kCodigoBanco, c.Banco);
  Elemento(2, kCodigoAgencia, c.Agencia);
  Elemento(2, kNumeroContaBancaria, c.Conta);
  Elemento(2, kValorSaldoInicialNoMes, Moeda(c.Anterior));
  // The court reads the bank's side: the account's credits are the bank's debits.
  Elemento(2, kValorTotalDebitos, Moeda(c.Credito));
  Elemento(2, kValorTotalCreditos, Moeda(c.Debito));
  Elemento(2, kValorConciliacao, Moeda(c.Atual));
  Descarregar();
}

void TEscritorSagres::Patrimonio(std::string_view tipo, std::string_view lancamento, Currency valor) {
  Registro(oPatrimonio, "exec:Patrimonio");
  Elemento(2, kTipoPatrimonio, tipo);
  Elemento(2, kTipoLancamento, lancamento);
  Elemento(2, kVlLancamento, Moeda(valor));
  Descarregar();
}

void TEscritorSagres::Almoxarifado(const TAlmoxarifadoSagres& a) {
  Registro(oAlmoxarifado, "exec:Almoxarifado");
  Elemento(2, kVlSaldoInicial, Moeda(a.Anterior));
  Elemento(2, kVlEntrada, Moeda(a.Debito));
  Elemento(2, kVlSaida, Moeda(a.Credito));
  Elemento(2, kVlSaldoFinal, Moeda(a.Atual));
  Descarregar();
}

void TEscritorSagres::Concluir() {
  if (FConcluido) throw EInternalError("documento SAGRES concluído duas vezes");
  FConcluido = true;
  // A root without records is an empty element.
  FBloco += FOrdem < 0 ? " />\n" : "\n</exec:ExecucaoEmpresas>\n";
  FSaida.Write(FBloco);
  FBytes += FBloco.size();
  FBloco.clear();
}

}  // namespace nUlmoSagres
