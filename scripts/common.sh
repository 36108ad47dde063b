# Shared by the scripts: installs missing Debian packages and configures the build.
# Sourced, not run.

QS_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QS_BUILD="${QS_BUILD:-$QS_ROOT/build}"

# Everything a fresh Debian 12 machine needs to build, test and run the program.
QS_PACKAGES=(
    cmake ninja-build g++ pkg-config libdw-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-base-dev-tools libgl-dev libxkbcommon-dev libx11-dev
    qt6-translations-l10n qt6-l10n-tools shared-mime-info libglib2.0-bin
    fonts-dejavu-core
    gcc-avr avr-libc binutils-avr
    clang lld
    gcc-arm-none-eabi gdb-multiarch
    poppler-utils
    srecord
    nlohmann-json3-dev python3-jsonschema
    libboost-dev python3-crccheck python3-intelhex
    # The checks under X: a display, real keys and pointer movement, a screenshot, and a
    # screen reader's view through AT-SPI on a session bus of their own.
    xvfb xauth xdotool imagemagick dbus dbus-daemon at-spi2-core python3-pyatspi
    # The clipboard as the X checks read it after a copy by real keys.
    xclip
)

qs_install_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installiere fehlende Pakete: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

qs_configure() {
    local build_dir="$1"
    shift
    if [ ! -f "$build_dir/build.ninja" ]; then
        # Several clones on one machine compile the same sources: ccache, where it is
        # installed, lets them share the work. It changes nothing in what is built.
        local launcher=()
        if command -v ccache >/dev/null 2>&1; then
            launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
        fi
        cmake -S "$QS_ROOT" -B "$build_dir" -G Ninja "${launcher[@]}" "$@"
    fi
}

qs_build() {
    local build_dir="$1"
    shift
    qs_configure "$build_dir" "$@"
    # Paths relative to the clone, so that another clone's objects count as hits.
    CCACHE_BASEDIR="${CCACHE_BASEDIR:-$QS_ROOT}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}" \
    cmake --build "$build_dir" --parallel "$(nproc)"
}
