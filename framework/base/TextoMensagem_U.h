// Message hygiene: how a message quotes a value that came from a user or from outside (a
// parameter, a register field, a file name, a court's reply), and how a library's failure
// (file system, SQLite, JSON) is said in Portuguese. A message stays one line and readable:
// the library's own English text goes to the debug log (--debug), never into the message.
#pragma once
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace nFramework {

// Characters of a quoted value kept before it is cut.
constexpr size_t MaxCitacao = 80;

// The value as a message quotes it: control characters escaped (\n, \r, \t, \xNN; the C1
// controls as \u0085), bytes that are not UTF-8 as \xNN, and a value of more than MaxCitacao
// characters cut to that length, its last character replaced by "…".
std::string CitarValor(std::string_view valor, size_t max = MaxCitacao);
// Characters of a court's own message (a refusal's reason) kept before it is cut: the court's
// words are what the user must act on, so they are not cut at MaxCitacao.
constexpr size_t MaxMensagemTribunal = 2000;

// A court's own message as a message carries it: credentials hidden (OcultarCredenciais),
// control characters escaped as CitarValor does, whole up to MaxMensagemTribunal characters,
// else cut there with "…" and its size: "… (mensagem de 3512 caracteres)".
std::string CitarMensagemTribunal(std::string_view texto);

// Credentials of the runs under way (user, password, token, login key), shown as "***" by every
// message that quotes outside text (CitarValor, CitarMensagemTribunal), so a server that echoes
// them does not put them on the screen or in a log. A credential is known while an object that
// holds it lives. Thread-safe: a desktop run works off the interface thread.
class TCredenciaisOcultas {
 public:
  TCredenciaisOcultas() = default;
  explicit TCredenciaisOcultas(std::initializer_list<std::string_view> credenciais);
  TCredenciaisOcultas(const TCredenciaisOcultas&) = delete;
  TCredenciaisOcultas& operator=(const TCredenciaisOcultas&) = delete;
  ~TCredenciaisOcultas();
  // An empty (or blank) value is no credential and is ignored.
  void Adicionar(std::string_view credencial);

 private:
  std::vector<std::string> FCredenciais;
};
// The text with every known credential, and its JSON and XML escaped forms, as "***".
std::string OcultarCredenciais(std::string texto);

// The character at a byte position of a text as a message quotes it ("caractere inesperado 'é'"):
// the whole UTF-8 character that starts there, else the lone byte, escaped as CitarValor does.
// REQUIRES: pos < texto.size().
std::string CitarCaractere(std::string_view texto, size_t pos);
// The same for a path; a long one keeps its end, the file's name: "/home/…/saida/arquivo.txt".
// A path the user is to type again (a command to run) is given a larger max.
std::string CitarCaminho(const std::filesystem::path& caminho, size_t max = MaxCitacao);

// The text ended as a sentence ("." added unless it ends in ".", "!" or "?"), so the next
// sentence joined to it is not glued to the last word of a court's message.
std::string FimDeFrase(std::string texto);

// A parameter's refusal as a front end shows it: 'Parâmetro "Caption" (alias): message', or,
// when the message already names the parameter by its caption, 'Parâmetro alias: message'
// (the message alone without an alias), so the caption is said once.
std::string MensagemParametro(std::string_view caption, std::string_view alias, std::string_view mensagem);

// What an operating-system error means, in Portuguese: "arquivo ou pasta inexistente".
std::string DescricaoErroSistema(int codigoErrno);
std::string DescricaoErroSistema(const std::error_code& codigo);

// The text a front end shows for an exception that ended a command: a framework exception's
// own message; a file-system error said in Portuguese with its path; a memory shortage; and
// for anything else (a library's or our own bug) a plain "Erro interno". The library's text
// of the last three goes to the debug log.
std::string MensagemDeErro(const std::exception& e);

}  // namespace nFramework
