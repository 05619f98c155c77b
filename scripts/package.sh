#!/usr/bin/env bash
# Sets up and builds (setup.sh), then writes the Debian package build/ulmo_<version>_<arch>.deb
# with cpack in the build folder (its binaries stripped).
# --testar (as root; what CI runs): then installs it with apt-get, runs the demo and the TCE-SC job
# with the installed /usr/bin/ulmo from a folder outside the checkout and compares the files with
# the build's, renders the desktop's screens offscreen with the installed ulmo-desktop, removes
# the package and checks that none of its files is left.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${ULMO_BUILD_DIR:-$here/build}
testar=0
[ "${1:-}" = "--testar" ] && testar=1

if [ "$testar" = 1 ]; then
  [ "$(id -u)" -eq 0 ] || { echo "package: --testar instala o pacote: rode como root" >&2; exit 2; }
  if dpkg-query -W -f='${Status}' ulmo 2>/dev/null | grep -q "install ok installed"; then
    # CI's machine may keep the package of a run that was stopped before it removed it.
    if [ "${CI:-}" = true ]; then
      DEBIAN_FRONTEND=noninteractive apt-get purge -y ulmo >/dev/null
    else
      echo "package: o pacote ulmo já está instalado nesta máquina; --testar o instalaria e removeria" >&2
      exit 2
    fi
  fi
fi

bash "$here/scripts/setup.sh"
rm -f "$build"/ulmo_*.deb
(cd "$build" && cpack -G DEB >"$build/cpack.log" 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
deb=$(ls "$build"/ulmo_*.deb)
echo "package: $deb ($(du -k "$deb" | cut -f1) KB)"
[ "$testar" = 1 ] || exit 0

job=$(mktemp -d "${TMPDIR:-/tmp}/ulmo-pacote.XXXXXX")
instalado=0
limpar() {
  [ "$instalado" = 1 ] && DEBIAN_FRONTEND=noninteractive apt-get purge -y ulmo >/dev/null 2>&1
  rm -rf "$job"
}
trap limpar EXIT

DEBIAN_FRONTEND=noninteractive apt-get install -y "$(cd "$build" && pwd)/$(basename "$deb")" >"$job/apt.log" 2>&1 ||
  { cat "$job/apt.log" >&2; exit 1; }
instalado=1
dpkg-query -L ulmo >"$job/arquivos"

# The installed programs only: the system's PATH, no library path, a folder of their own.
export PATH=/usr/sbin:/usr/bin:/sbin:/bin TZ=UTC LC_ALL=C.UTF-8
unset LD_LIBRARY_PATH ULMO_DB ULMO_CONFIG
[ "$(command -v ulmo)" = /usr/bin/ulmo ] && [ "$(command -v ulmo-desktop)" = /usr/bin/ulmo-desktop ] ||
  { echo "package: ulmo e ulmo-desktop não estão em /usr/bin" >&2; exit 1; }
sc() {
  "$1" --db "$2" --sistema 1 --empresa 1 run "Gerar Arquivos Contábeis - SC" \
    pCompetInicial=01/01/2024 pCompetFinal=31/12/2024 pIncluirImplSaldo=1 \
    pGeraAplicFinanceira=1 pOriLctoAplicado=AP pOriLctoResgatado=RF pOriLctoRendimento=RA pDiretorio=./out/sc
}
mkdir -p "$job/instalado" "$job/build"
(cd "$job/instalado" && ulmo --db "$job/x.db" demo && sc ulmo "$job/x.db") >"$job/instalado.log" 2>&1 ||
  { cat "$job/instalado.log" >&2; echo "package: a demonstração ou o job do TCE-SC falhou com o ulmo instalado" >&2; exit 1; }
(cd "$job/build" && "$build/bin/ulmo" --db "$job/y.db" demo && sc "$build/bin/ulmo" "$job/y.db") >"$job/build.log" 2>&1 ||
  { cat "$job/build.log" >&2; exit 1; }
[ "$(find "$job/instalado/out/sc" -type f -size +0 | wc -l)" = 4 ] ||
  { echo "package: o ulmo instalado não gravou os quatro arquivos do TCE-SC" >&2; exit 1; }
diff -r "$job/instalado/out/sc" "$job/build/out/sc" >&2 ||
  { echo "package: os arquivos do TCE-SC do ulmo instalado diferem dos do build" >&2; exit 1; }

# The desktop: its screens rendered offscreen, per-user settings in the job's folder.
(cd "$job" && HOME="$job" XDG_RUNTIME_DIR="$job" QT_QPA_PLATFORM=offscreen \
  ulmo-desktop --db "$job/x.db" --capturas "$job/telas" >"$job/desktop.log" 2>&1) ||
  { cat "$job/desktop.log" >&2; echo "package: o ulmo-desktop instalado falhou" >&2; exit 1; }
[ -s "$job/telas/07-processo-sc-executado.png" ] && [ -s "$job/telas/grade-envio-lancamentos.png" ] ||
  { echo "package: o ulmo-desktop instalado não gravou as telas" >&2; exit 1; }
grep -qx "Exec=ulmo-desktop" /usr/share/applications/ulmo-desktop.desktop &&
  [ -s /usr/share/icons/hicolor/48x48/apps/ulmo-desktop.png ] ||
  { echo "package: a entrada do menu ou o ícone não foram instalados" >&2; exit 1; }

DEBIAN_FRONTEND=noninteractive apt-get remove -y ulmo >"$job/apt.log" 2>&1 || { cat "$job/apt.log" >&2; exit 1; }
instalado=0
sobras=$(while read -r f; do [ -f "$f" ] || [ -L "$f" ] && echo "$f"; done <"$job/arquivos"; [ ! -e /usr/lib/ulmo ] || echo /usr/lib/ulmo)
[ -z "$sobras" ] || { echo "package: restaram em /usr, depois de apt-get remove ulmo:" >&2; echo "$sobras" >&2; exit 1; }
dpkg --purge ulmo >/dev/null  # the postrm dpkg keeps until a purge
echo "package: instalado, a demonstração, o job do TCE-SC e as telas rodaram de /usr/bin, e removido sem sobras" \
  "($(grep -c . "$job/arquivos") caminhos)"
