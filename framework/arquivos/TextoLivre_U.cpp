#include "TextoLivre_U.h"

#include <cstring>

namespace nFramework {

namespace {

// The base letter of each character of Latin Extended-A (U+0100-U+017F); the few that
// Windows-1252 holds (Œ œ Š š Ÿ Ž ž) never get here.
constexpr std::string_view LatinoEstendidoA =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUu"
    "UuUuWwYyYZzZzZzs";

// What stands for a character Windows-1252 lacks: its base letter, nothing for a combining
// accent (the letter before it stays), "?" otherwise.
std::string_view Substituto(char32_t cp) {
  if (cp >= 0x100 && cp <= 0x17F) return LatinoEstendidoA.substr(cp - 0x100, 1);
  if (cp >= 0x300 && cp <= 0x36F) return {};
  if ((cp >= 0x2010 && cp <= 0x2012) || cp == 0x2015 || cp == 0x2212) return "-";
  return "?";
}

bool Controle(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Whether the eight bytes are all ASCII and none a control character (a byte below n, for bytes
// below 0x80: the borrow trick, exact as a yes or no).
bool AsciiVisivel(uint64_t w) {
  constexpr uint64_t kUns = 0x0101010101010101ull, kAltos = 0x8080808080808080ull;
  auto abaixo = [](uint64_t x, uint64_t n) { return ((x - kUns * n) & ~x & kAltos) != 0; };
  return (w & kAltos) == 0 && !abaixo(w, 0x20) && !abaixo(w ^ (kUns * 0x7F), 1);
}

}  // namespace

bool LimparTextoLivre(std::string_view utf8, TEncoding encoding, std::string& saida) {
  // Most texts are plain: look before copying.
  size_t i = 0;
  for (; i < utf8.size(); ++i) {
    // Eight plain bytes at a time.
    uint64_t w;
    while (i + 8 <= utf8.size() && (std::memcpy(&w, utf8.data() + i, 8), AsciiVisivel(w))) i += 8;
    if (i == utf8.size()) break;
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (Controle(c)) break;
    if (c >= 0x80) {
      size_t n;
      const char32_t cp = DecodificarUtf8(utf8, i, n);
      if (n == 0 || cp == 0xFFFE || cp == 0xFFFF || (encoding == TEncoding::Windows1252 && !CabeEmWindows1252(cp))) break;
      i += n - 1;
    }
  }
  if (i == utf8.size()) return false;
  saida.assign(utf8.substr(0, i));
  while (i < utf8.size()) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (Controle(c)) {
      saida += ' ';
      i += c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n' ? 2 : 1;
    } else if (c < 0x80) {
      saida += static_cast<char>(c);
      ++i;
    } else {
      size_t n;
      const char32_t cp = DecodificarUtf8(utf8, i, n);
      if (n == 0) {
        saida += '?';
        ++i;
      } else if (cp == 0xFFFE || cp == 0xFFFF) {
        saida += '?';
        i += n;
      } else if (encoding == TEncoding::Windows1252 && !CabeEmWindows1252(cp)) {
        saida += Substituto(cp);
        i += n;
      } else {
        saida.append(utf8.substr(i, n));
        i += n;
      }
    }
  }
  return true;
}

std::string TTextosAlterados::Aviso(std::string_view arquivo) const {
  if (FQuantos == 0) return {};
  std::string s = "Arquivo " + std::string(arquivo) + ": ";
  s += FQuantos == 1 ? "1 texto tinha quebra de linha, outro caractere de controle ou caractere fora da codificação "
                       "do arquivo e foi ajustado (espaço no lugar do controle, letra mais próxima ou \"?\")"
                     : std::to_string(FQuantos) +
                           " textos tinham quebra de linha, outro caractere de controle ou caractere fora da "
                           "codificação do arquivo e foram ajustados (espaço no lugar do controle, letra mais "
                           "próxima ou \"?\"); o primeiro";
  s += ": " + FPrimeiro;
  return s;
}

}  // namespace nFramework
