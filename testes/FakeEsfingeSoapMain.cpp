// fake_esfinge_soap: a fake e-Sfinge SOAP court on 127.0.0.1 that accepts everything, for
// measuring the ulmo program's SOAP send. Prints its host (the value for
// esfinge.soap_host_producao, with esfinge.soap_protocolo = "http") on the first line of stdout,
// serves until SIGTERM or SIGINT or its time limit, then prints the calls per operation and a
// hash of every body received (equal hashes: equal bytes sent). Keeps no body.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

#include "FakeEsfingeSoap_U.h"

int main(int argc, char** argv) {
  const int limite = argc > 1 ? std::atoi(argv[1]) : 600;
  sigset_t sinais;
  sigemptyset(&sinais);
  sigaddset(&sinais, SIGTERM);
  sigaddset(&sinais, SIGINT);
  pthread_sigmask(SIG_BLOCK, &sinais, nullptr);  // before the server's thread starts
  nUlmoEsfingeTeste::TFakeTribunal tribunal;
  tribunal.DescartarCorpos();
  std::printf("127.0.0.1:%d\n", tribunal.Porta());
  std::fflush(stdout);
  timespec espera{limite, 0};
  sigtimedwait(&sinais, nullptr, &espera);
  std::map<std::string, int> chamadas;
  for (const auto& op : tribunal.Operacoes()) ++chamadas[op];
  for (const auto& [op, n] : chamadas) std::printf("%s %d\n", op.c_str(), n);
  std::printf("resumo %016llx\n", static_cast<unsigned long long>(tribunal.Resumo()));
}
