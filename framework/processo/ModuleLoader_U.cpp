#include "ModuleLoader_U.h"

#include <dlfcn.h>
#include <unistd.h>

#include "ClassRegistry_U.h"
#include "Exceptions_U.h"
#include "FieldExpression_U.h"
#include "TextoMensagem_U.h"
#include "Utilitarios_U.h"

namespace nFramework {

std::filesystem::path PastaDoPrograma() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

// Installed, the libraries are private to the program (<prefix>/lib/ulmo); in the build folder
// they sit in its lib folder.
std::filesystem::path PastaPadraoBibliotecas() {
  std::filesystem::path lib = PastaDoPrograma().parent_path() / "lib";
  std::error_code ec;
  if (std::filesystem::is_directory(lib / "ulmo", ec)) return lib / "ulmo";
  return lib;
}

std::filesystem::path CaminhoBiblioteca(const std::string& aNome, const std::filesystem::path& aPasta) {
  bool caminho = aNome.find('/') != std::string::npos ||
                 (aNome.size() > 3 && aNome.compare(aNome.size() - 3, 3, ".so") == 0) ||
                 aNome.find(".so.") != std::string::npos;
  if (caminho) return std::filesystem::path(aNome);
  return aPasta / ("lib" + aNome + ".so");
}

void TnBibliotecas::Carregar(const std::vector<std::string>& aNomes, const std::filesystem::path& aPasta) {
  for (const auto& n : aNomes) CarregarBiblioteca(CaminhoBiblioteca(n, aPasta));
}

void TnBibliotecas::CarregarBiblioteca(const std::filesystem::path& aCaminho) {
  std::string nome = aCaminho.stem().string();
  if (nome.rfind("lib", 0) == 0) nome.erase(0, 3);
  nSetBibliotecaCarregando(nome);
  void* h = dlopen(aCaminho.c_str(), RTLD_NOW | RTLD_LOCAL);
  nSetBibliotecaCarregando({});
  if (!h) {
    // The loader's text is English and names symbols: for --debug only.
    const char* erro = dlerror();
    LogDebug(std::string("dlopen: ") + (erro ? erro : "erro desconhecido"));
    std::error_code ec;
    const auto estado = std::filesystem::status(aCaminho, ec);
    std::string motivo;
    if (!std::filesystem::exists(estado))
      motivo = "arquivo inexistente";
    else if (!std::filesystem::is_regular_file(estado))
      motivo = "não é um arquivo";
    else if (::access(aCaminho.c_str(), R_OK) != 0)
      motivo = "permissão negada";
    else
      motivo = "não é uma biblioteca de módulo válida para este programa, ou falta uma biblioteca de que ela depende "
               "(os detalhes aparecem com --debug)";
    throw Exception("Não foi possível abrir a biblioteca \"" + CitarCaminho(aCaminho) + "\": " + motivo + ".");
  }
  FBibliotecas.push_back(TBiblioteca{nome, h});
}

void TnBibliotecas::Descarregar() {
  if (FBibliotecas.empty()) return;
  DestruirTodosDM();
  LiberarUtilitarios();
  while (!FBibliotecas.empty()) {
    TBiblioteca b = FBibliotecas.back();
    FBibliotecas.pop_back();
    bool ultima = true;
    for (const auto& outra : FBibliotecas) ultima = ultima && outra.Handle != b.Handle;
    if (ultima) FieldExpressionFunctions().RemoverDaBiblioteca(b.Nome);
    dlclose(b.Handle);
  }
}

std::vector<std::string> TnBibliotecas::Nomes() const {
  std::vector<std::string> r;
  for (const auto& b : FBibliotecas) r.push_back(b.Nome);
  return r;
}

}  // namespace nFramework
