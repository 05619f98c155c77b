#include "TextoLivre_U.h"

#include <array>

namespace nFramework {

namespace {

// The base letter of each character of Latin Extended-A (U+0100-U+017F); the few that
// Windows-1252 holds (Œ œ Š š Ÿ Ž ž) never get here.
constexpr std::string_view LatinoEstendidoA =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUu"
    "UuUuWwYyYZzZzZzs";

bool EmWindows1252(char32_t cp) {
  static constexpr std::array<char32_t, 27> Altos = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x017D, 0x2018,
                                                     0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC,
                                                     0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return true;
  for (char32_t a : Altos)
    if (a == cp) return true;
  return false;
}

// What stands for a character Windows-1252 lacks: its base letter, nothing for a combining
// accent (the letter before it stays), "?" otherwise.
std::string_view Substituto(char32_t cp) {
  if (cp >= 0x100 && cp <= 0x17F) return LatinoEstendidoA.substr(cp - 0x100, 1);
  if (cp >= 0x300 && cp <= 0x36F) return {};
  if ((cp >= 0x2010 && cp <= 0x2012) || cp == 0x2015 || cp == 0x2212) return "-";
  return "?";
}

// The code point at `pos` and its length in bytes; 0 bytes when the byte there starts no valid
// UTF-8 character.
char32_t Decodificar(std::string_view s, size_t pos, size_t& tamanho) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b = byte(pos);
  tamanho = 0;
  int extra;
  char32_t cp, minimo;
  if (b < 0x80) {
    tamanho = 1;
    return b;
  } else if ((b & 0xE0) == 0xC0) {
    extra = 1, cp = b & 0x1F, minimo = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    extra = 2, cp = b & 0x0F, minimo = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    extra = 3, cp = b & 0x07, minimo = 0x10000;
  } else {
    return 0;
  }
  if (pos + extra >= s.size()) return 0;
  for (int k = 1; k <= extra; ++k) {
    if ((byte(pos + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(pos + k) & 0x3F);
  }
  if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  tamanho = static_cast<size_t>(extra) + 1;
  return cp;
}

bool Controle(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

bool LimparTextoLivre(std::string_view utf8, TEncoding encoding, std::string& saida) {
  // Most texts are plain: look before copying.
  size_t i = 0;
  for (; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (Controle(c)) break;
    if (c >= 0x80) {
      size_t n;
      const char32_t cp = Decodificar(utf8, i, n);
      if (n == 0 || cp == 0xFFFE || cp == 0xFFFF || (encoding == TEncoding::Windows1252 && !EmWindows1252(cp))) break;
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
      const char32_t cp = Decodificar(utf8, i, n);
      if (n == 0) {
        saida += '?';
        ++i;
      } else if (cp == 0xFFFE || cp == 0xFFFF) {
        saida += '?';
        i += n;
      } else if (encoding == TEncoding::Windows1252 && !EmWindows1252(cp)) {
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
