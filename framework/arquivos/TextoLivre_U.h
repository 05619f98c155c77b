// Free text from the host or the registers (histories, names, descriptions, addresses) as a court
// file can hold it: no control character, nothing the file's encoding lacks. Identifiers are never
// passed through here: they are written whole or refused.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "Encoding_U.h"

namespace nFramework {

// Each control character (U+0000-U+001F, U+007F; CR LF counts as one) becomes one blank; a
// character the encoding cannot hold (or a byte that is not UTF-8) becomes its closest letter or
// "?". Returns false, leaving `saida` untouched, when the text needs no change; otherwise `saida`
// holds the cleaned UTF-8 text.
bool LimparTextoLivre(std::string_view utf8, TEncoding encoding, std::string& saida);

class TTextosAlterados;
// The same in place: a change is counted in `alterados`, `onde()` naming the first.
template <class F>
void LimparTextoLivre(std::string& texto, TEncoding encoding, TTextosAlterados& alterados, F&& onde);

// Counts the texts of one file or document that cleaning changed and keeps where the first was,
// for the one warning the file gets.
class TTextosAlterados {
 public:
  // `onde` is called only for the first text: it names the record or entry key and the field.
  template <class F>
  void Registrar(F&& onde) {
    if (FQuantos++ == 0) FPrimeiro = onde();
  }
  int64_t Quantos() const { return FQuantos; }
  // "Arquivo X: 2 textos ...; o primeiro: ..."; empty when no text changed.
  std::string Aviso(std::string_view arquivo) const;

 private:
  int64_t FQuantos = 0;
  std::string FPrimeiro;
};

template <class F>
void LimparTextoLivre(std::string& texto, TEncoding encoding, TTextosAlterados& alterados, F&& onde) {
  std::string limpo;
  if (!LimparTextoLivre(texto, encoding, limpo)) return;
  texto = std::move(limpo);
  alterados.Registrar(std::forward<F>(onde));
}

}  // namespace nFramework
