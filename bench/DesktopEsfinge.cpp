// The e-Sfinge send form of the desktop over a large company, driven as a user would with
// QTest on the offscreen platform: fills the grids for a period, then ticks, unticks and turns
// over every entry row, collapses the groups and expands one slip, scrolls to the last row and
// groups by "Conta TCE", repainting the window after each. Prints each step's time, the
// longest the event loop went without turning (what the user sees as a frozen window) and the
// peak resident memory. Run by bench/desktop.sh; never a test.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <sys/resource.h>

#include "Configuracao_U.h"
#include "Contexto_U.h"
#include "ModeloDataSet_U.h"
#include "ModuleLoader_U.h"
#include "PainelParametros_U.h"
#include "Projeto_U.h"
#include "ServicosDesktop_U.h"
#include "TelaGrade_U.h"
#include "Variant_U.h"
#include "VisaoGradeBandas_U.h"
#include "VisaoProxyAgrupamento_U.h"

using namespace nFramework;
using namespace nDesktop;

namespace {

// The form, telling when the process let go of the grids (the fill's end).
class TTelaMedida : public TTelaGrade {
 public:
  using TTelaGrade::TTelaGrade;
  QElapsedTimer FimDoPreenchimento;
  std::function<void()> AoTerminarPreenchimento;

 protected:
  void SetExecutando(bool aValor) override {
    if (!aValor) {
      FimDoPreenchimento.start();
      if (AoTerminarPreenchimento) AoTerminarPreenchimento();
    }
    TTelaGrade::SetExecutando(aValor);
  }
};

// The longest the event loop took between two turns of a 10 ms timer.
class TVigiaLaco {
 public:
  TVigiaLaco() {
    FRelogio.start();
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
      FMaior = std::max(FMaior, FRelogio.restart());
    });
    FTimer.start(10);
  }
  qint64 Maior() const { return FMaior; }
  void Zerar() {
    FMaior = 0;
    FRelogio.restart();
  }

 private:
  QTimer FTimer;
  QElapsedTimer FRelogio;
  qint64 FMaior = 0;
};

void Digitar(TTelaGrade& aTela, const char* aAlias, const QString& aTexto) {
  auto* e = qobject_cast<QLineEdit*>(aTela.Painel()->Controle(aAlias));
  if (!e) {
    std::fprintf(stderr, "sem o parâmetro %s\n", aAlias);
    std::exit(2);
  }
  e->setFocus();
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Backspace);
  QTest::keyClicks(e, aTexto);
}

// The window drawn as it stands, the events pending handled first.
void Pintar(QWidget& aJanela) {
  QApplication::processEvents();
  aJanela.repaint();
  QApplication::processEvents();
}

long PicoKiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "uso: %s BANCO EMPRESA DATA_INICIAL DATA_FINAL   (datas dd/mm/aaaa)\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  nConfig().Banco = argv[1];
  AbrirBanco();
  TnBibliotecas bibliotecas;
  bibliotecas.Carregar({"UlmoPkPb", "UlmoPkPbDevExpress", "UlmoPkDevExpress", "UlmoPk"}, ULMO_PASTA_BIBLIOTECAS);
  InstalarServicosDesktop();
  TnSelecao::Params().Limpar();
  TnSelecao::Params().Definir("CODIGOSISTEMATCE", TVariant(1));
  TnSelecao::Params().Definir("CODIGOEMPRESA", TVariant(std::atoi(argv[2])));

  int falhas = 0;
  {
    TTelaMedida tela(PrepararProcesso("TUlmoDPEnviarArquivosCtbeSFinge"));
    tela.SetGuardarLayout(false);
    tela.resize(1280, 800);
    tela.show();
    Digitar(tela, "pCompetInicial", argv[3]);
    Digitar(tela, "pCompetFinal", argv[4]);
    Digitar(tela, "pUsuario", "u");
    Digitar(tela, "pSenha", "s");
    Digitar(tela, "pUnidadeGestora", "ug");

    TVigiaLaco vigia;
    qint64 pausaPreenchendo = 0;
    tela.AoTerminarPreenchimento = [&] { pausaPreenchendo = vigia.Maior(); };
    QElapsedTimer total;
    total.start();
    QSignalSpy fim(&tela, &TTelaProcesso::Terminou);
    QTest::mouseClick(tela.BotaoExecutar(), Qt::LeftButton);
    if (!fim.wait(600000) || tela.Resultado() != TTelaProcesso::TResultado::Sucesso) {
      std::fprintf(stderr, "o preenchimento falhou\n");
      return 1;
    }
    TVisaoGradeBandas* lctos = tela.Visao(QStringLiteral("Lançamento Contábil"));
    if (!lctos) {
      std::fprintf(stderr, "sem a aba de lançamentos\n");
      return 1;
    }
    Pintar(tela);
    const qint64 primeiras = tela.FimDoPreenchimento.elapsed();
    const qint64 preenchimento = total.elapsed() - primeiras;
    std::printf("linhas de lançamento                    %d\n", lctos->Modelo().rowCount());
    std::printf("preenchimento (processo)                %8.2f s\n", preenchimento / 1000.0);
    std::printf("maior pausa da janela no preenchimento  %8.2f s\n", pausaPreenchendo / 1000.0);
    std::printf("primeiras linhas após o preenchimento   %8.2f s   (meta < 2 s)\n", primeiras / 1000.0);
    if (primeiras >= 2000) ++falhas;

    qint64 maiorPausa = 0;
    auto passo = [&](const char* aNome, const std::function<void()>& aAcao, int aMetaS = 1) {
      vigia.Zerar();
      QElapsedTimer t;
      t.start();
      aAcao();
      Pintar(tela);
      const qint64 ms = t.elapsed();
      QApplication::processEvents();
      maiorPausa = std::max(maiorPausa, vigia.Maior());
      std::printf("%s%*s%8.2f s   (meta < %d s)\n", aNome, static_cast<int>(40 - QString::fromUtf8(aNome).size()), "", ms / 1000.0, aMetaS);
      if (ms >= aMetaS * 1000) ++falhas;
    };
    TModeloDataSet& modelo = lctos->Modelo();
    // Counted cell by cell: a list of two million bookmarks would add its own 16 MB to the peak.
    auto marcadas = [&] {
      const int coluna = modelo.ColunaDoCampo(QStringLiteral("Enviar"));
      int n = 0;
      for (int i = 0; i < modelo.rowCount(); ++i) n += modelo.index(i, coluna).data(Qt::CheckStateRole).toInt() == Qt::Checked;
      return n;
    };
    passo("Marcar todos", [&] { lctos->MarcarTodos(); });
    if (marcadas() != modelo.rowCount()) std::printf("  ! nem todas as linhas ficaram marcadas\n"), ++falhas;
    passo("Desmarcar todos", [&] { lctos->DesmarcarTodos(); });
    if (marcadas() != 0) std::printf("  ! linhas ficaram marcadas\n"), ++falhas;
    passo("Inverter marcação", [&] { lctos->InverterMarcas(); });
    if (marcadas() != modelo.rowCount()) std::printf("  ! a inversão não marcou todas\n"), ++falhas;

    QTreeView* arvore = lctos->Arvore();
    lctos->RecolherTodos();
    Pintar(tela);
    passo("expandir um slip", [&] {
      QModelIndex slip = lctos->Agrupamento().index(0, 0);
      arvore->expand(slip);
    });
    lctos->ExpandirTodos();
    Pintar(tela);
    passo("rolar até a última linha", [&] { arvore->scrollToBottom(); });
    passo("agrupar por Conta TCE", [&] { lctos->AgruparPor(QStringLiteral("ContaTce")); });
    // The target holds over the steps above; a search or a sort of millions of rows holds
    // their texts or ranks for a moment, and the peak after them is said on its own.
    std::printf("pico de memória antes de pesquisar      %8.1f MiB   (meta < 256 MiB)\n", PicoKiB() / 1024.0);
    if (PicoKiB() >= 256 * 1024) ++falhas;
    // What the search keeps and the order a sort gives, summed up so two builds can be compared.
    auto resumo = [&] {
      TProxyPesquisaGrade& p = lctos->Pesquisa();
      quint64 h = 1469598103934665603ull;
      for (int i = 0; i < p.rowCount(); ++i) h = (h ^ static_cast<quint64>(p.mapToSource(p.index(i, 0)).row())) * 1099511628211ull;
      std::printf("  %d linhas, resumo %016llx\n", p.rowCount(), static_cast<unsigned long long>(h));
    };
    auto* caixa = lctos->findChild<QLineEdit*>(QStringLiteral("Pesquisa"));
    // Searching and sorting two million rows: a few seconds.
    passo("pesquisar \"4.3\"", [&] { caixa->setText(QStringLiteral("4.3")); }, 3);
    resumo();
    passo("pesquisar \"4.3 fornec\"", [&] { caixa->setText(QStringLiteral("4.3 fornec")); }, 3);
    resumo();
    passo("limpar pesquisa", [&] { caixa->clear(); }, 3);
    resumo();
    passo("ordenar por valor", [&] { arvore->sortByColumn(modelo.ColunaDoCampo(QStringLiteral("ValorLancamento")), Qt::DescendingOrder); }, 3);
    resumo();
    passo("ordenar por histórico", [&] { arvore->sortByColumn(modelo.ColunaDoCampo(QStringLiteral("HistoricoLancamento")), Qt::AscendingOrder); }, 3);
    resumo();
    passo("pesquisar na grade ordenada", [&] { caixa->setText(QStringLiteral("4.3")); }, 3);
    resumo();
    std::printf("maior pausa da janela num passo          %8.2f s\n", maiorPausa / 1000.0);
  }
  bibliotecas.Descarregar();
  FecharBanco();
  std::printf("pico de memória com pesquisa e ordem    %8.1f MiB\n", PicoKiB() / 1024.0);
  return falhas ? 1 : 0;
}
