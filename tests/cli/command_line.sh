#!/usr/bin/env bash
# The program's command line, run as the real program with no display at
# all: --help and --version, the typical road exported to PNG (equal to the
# golden picture), SVG and PDF, texts the fields would take or reject, and
# the ways a command line or a write goes wrong, each with one line on
# standard error and its exit status.
#
# Usage: command_line.sh PROGRAM GOLDEN.png CASE
set -euo pipefail

program=$1
golden=$2
case_name=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "command_line $case_name: $*" >&2
  exit 1
}

# No display of any kind, and a platform that would need one: the export
# must not care.
# `scale` may hold a desktop's scale for Qt, e.g. QT_FONT_DPI=144.
scale=()
run() {
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" "${scale[@]}" \
    "$program" "$@" >"$work/out" 2>"$work/err" || status=$?
}

expect_status() {
  [[ $status -eq $1 ]] || fail "exit status $status, not $1; stderr: $(cat "$work/err")"
}

expect_one_error_line() {
  [[ $(wc -l <"$work/err") -eq 1 ]] || fail "not one line on stderr: $(cat "$work/err")"
  [[ $(cat "$work/err") == "$1" ]] || fail "stderr '$(cat "$work/err")', not '$1'"
}

expect_golden() {
  local pixels
  pixels=$(compare -metric AE "$1" "$golden" null: 2>&1 || true)
  [[ $pixels == 0 ]] || fail "$1 differs from $golden in $pixels pixels"
}

expect_nothing_written() {
  [[ -z $(ls -A "$work/pictures") ]] || fail "left behind: $(ls -A "$work/pictures")"
}

mkdir "$work/pictures"
p=$work/pictures

case $case_name in
  version)
    run --version
    expect_status 0
    [[ $(cat "$work/out") == "spirala 1.0" ]] || fail "printed '$(cat "$work/out")'"
    [[ ! -s $work/err ]] || fail "stderr: $(cat "$work/err")"
    ;;
  help)
    run --help
    expect_status 0
    for option in --fi --a --export --duration --speed --allow-long --help --version "--fi 3000 --a 5 --export spirala.png" \
      "--fi 3000 --a 5 --export spirala.gif"; do
      grep -qe "$option" "$work/out" || fail "--help does not mention $option"
    done
    ;;
  png)
    run --fi 3000 --a 5 --export "$p/road.png"
    expect_status 0
    [[ ! -s $work/err ]] || fail "stderr: $(cat "$work/err")"
    expect_golden "$p/road.png"
    ;;
  svg)
    run --fi 3000 --a 5 --export "$p/road.svg"
    expect_status 0
    xmllint --noout "$p/road.svg" || fail "not well-formed XML"
    [[ $(grep -c '<polyline' "$p/road.svg") -eq 5 ]] || fail "not two axes, the asymptote over its gaps and the curve"
    grep -q 'stroke-dasharray="18 6"' "$p/road.svg" || fail "no 18 on, 6 off dashes"
    # Drawn by another renderer, the vectors cover the golden picture's
    # pixels: only the curve's antialiased edges differ.
    rsvg-convert "$p/road.svg" -o "$work/svg.png"
    differing=$(compare -fuzz 50% -metric AE "$work/svg.png" "$golden" null: 2>&1 || true)
    ((differing < 300)) || fail "the rendered SVG differs from $golden in $differing pixels"
    ;;
  pdf)
    run --fi 3000 --a 5 --export "$p/road.pdf"
    expect_status 0
    [[ $(pdfinfo "$p/road.pdf" | awk '/^Pages:/ {print $2}') == 1 ]] || fail "not one page"
    pdfinfo "$p/road.pdf" | grep -q 'Page size:.*(A4)' || fail "not an A4 page"
    pdfinfo "$p/road.pdf" | grep -q '^Title: *Hyperbolická spirála r = a/fi, fi = 3000, a = 5$' ||
      fail "no title: $(pdfinfo "$p/road.pdf")"
    pdftoppm -r 50 -png -singlefile "$p/road.pdf" "$work/page"
    # Yellow axes and a black curve on the page.
    convert "$work/page.png" -fuzz 25% -fill white +opaque yellow -fill black -opaque yellow "$work/yellow.png"
    [[ $(convert "$work/yellow.png" -format '%[fx:mean<1]' info:) == 1 ]] || fail "no yellow on the page"
    convert "$work/page.png" -threshold 30% -negate "$work/dark.png"
    [[ $(convert "$work/dark.png" -format '%[fx:mean>0.002]' info:) == 1 ]] || fail "no curve on the page"
    ;;
  same_texts_as_the_fields)
    # Leading spaces, a sign, the value after '=' or as the next argument.
    run --fi "  3000" --a=5 --export "$p/spaces.png"
    expect_status 0
    expect_golden "$p/spaces.png"
    run --fi 3000 --a -3.5 --export "$p/next.png"
    expect_status 0
    run --fi=3000 --a=-3.5 --export="$p/equals.png"
    expect_status 0
    cmp -s "$p/next.png" "$p/equals.png" || fail "--a -3.5 and --a=-3.5 differ"
    # Qt's own options still go to Qt.
    run -platform offscreen --fi 3000 --a 5 --export "$p/qt.png"
    expect_status 0
    expect_golden "$p/qt.png"
    ;;
  desktop_scale)
    # The picture the window shows at 96 dpi, whatever scale the desktop
    # asks of Qt.
    for scale in QT_FONT_DPI=144 QT_SCALE_FACTOR=2 QT_SCREEN_SCALE_FACTORS=1.5; do
      scale=("$scale")
      run --fi 3000 --a 5 --export "$p/scaled.png"
      expect_status 0
      expect_golden "$p/scaled.png"
    done
    ;;
  rejected_angle)
    run --fi abc --a 5 --export "$p/road.png"
    expect_status 2
    expect_one_error_line "spirala: fi musí být číslo. Stiskněte tlačítko Nové zadání a zadejte znovu."
    expect_nothing_written
    ;;
  rejected_coefficient)
    run --fi 3000 --a 3,5 --export "$p/road.png"
    expect_status 2
    expect_one_error_line "spirala: a musí být číslo. Stiskněte tlačítko Nové zadání a zadejte znovu."
    expect_nothing_written
    ;;
  overflow)
    run --fi 1e400 --a 5 --export "$p/road.png"
    expect_status 2
    expect_one_error_line "spirala: Floating point overflow."
    expect_nothing_written
    ;;
  unwritable_path)
    # A folder that is a regular file stops root as well.
    touch "$p/plain"
    run --fi 3000 --a 5 --export "$p/plain/road.png"
    expect_status 1
    expect_one_error_line "spirala: Obrázek se nepodařilo uložit do souboru „$p/plain/road.png“: Not a directory."
    [[ $(ls -A "$p") == plain && ! -s $p/plain ]] || fail "the folder changed: $(ls -A "$p")"
    ;;
  czech_system_reasons)
    # On a Czech desktop the system's reason is Czech too, where the C
    # library's translations are installed (libc-l10n); the locale is made
    # here, as a desktop would have it.
    mkdir "$work/locales"
    localedef -i cs_CZ -f UTF-8 "$work/locales/cs_CZ.UTF-8" >/dev/null 2>&1 ||
      [[ -e $work/locales/cs_CZ.UTF-8/LC_CTYPE ]] || fail "no Czech locale could be made"
    touch "$p/plain"
    scale=(LOCPATH="$work/locales" LANG=cs_CZ.UTF-8 LC_ALL= LANGUAGE=)
    run --fi 3000 --a 5 --export "$p/plain/road.png"
    expect_status 1
    expect_one_error_line "spirala: Obrázek se nepodařilo uložit do souboru „$p/plain/road.png“: není adresářem."
    ;;
  failed_write_keeps_the_old_file)
    # A file size limit of 1 KiB, which binds root too: the write fails half
    # way, the old file stays and no part of the new one is left.
    echo "the old picture" >"$p/road.png"
    status=0
    (ulimit -f 1 && env -u DISPLAY -u WAYLAND_DISPLAY "$program" --fi 3000 --a 5 --export "$p/road.png") \
      >"$work/out" 2>"$work/err" || status=$?
    expect_status 1
    expect_one_error_line "spirala: Obrázek se nepodařilo uložit do souboru „$p/road.png“: File too large."
    [[ $(cat "$p/road.png") == "the old picture" ]] || fail "the old file changed"
    [[ $(ls -A "$p") == road.png ]] || fail "left behind: $(ls -A "$p")"
    ;;
  unknown_extension)
    run --fi 3000 --a 5 --export "$p/road.txt"
    expect_status 2
    [[ $(wc -l <"$work/err") -eq 1 ]] || fail "not one line: $(cat "$work/err")"
    expect_nothing_written
    ;;
  missing_value)
    run --fi 3000 --a 5 --export
    expect_status 2
    expect_one_error_line "spirala: volbě --export chybí hodnota (nápověda: spirala --help)"
    ;;
  missing_option)
    run --fi 3000 --export "$p/road.png"
    expect_status 2
    expect_one_error_line "spirala: bez okna je třeba --fi, --a i --export; chybí --a (nápověda: spirala --help)"
    expect_nothing_written
    ;;
  unknown_option)
    run --fi 3000 --a 5 --export "$p/road.png" --bogus
    expect_status 2
    expect_one_error_line "spirala: neznámá volba --bogus (nápověda: spirala --help)"
    expect_nothing_written
    ;;
  repeated_option)
    # Which of two values was meant is not guessed: refused as any other
    # wrong command line, and nothing written.
    for repeated in "--duration 3 --duration 4" "--speed 2 --speed 2" "--export $p/other.wav" "--fi 20" "-a=7"; do
      # shellcheck disable=SC2086 # the words of each case are meant apart
      run --fi 3000 --a 5 --export "$p/road.wav" $repeated
      expect_status 2
      option=${repeated%% *}
      option=--${option##*-}
      option=${option%%=*}
      expect_one_error_line "spirala: volba $option je zadána víckrát (nápověda: spirala --help)"
      expect_nothing_written
    done
    ;;
  non_utf8_names)
    # Latin-1 and Latin-2 bytes, as an older system or a USB stick names
    # files: the name reaches the system byte for byte.
    name=$p/obr$'\xe1'zek.png
    run --fi 3000 --a 5 --export "$name"
    expect_status 0
    [[ -f $name ]] || fail "no file of that name: $(ls -b "$p")"
    expect_golden "$name"
    folder=$p/slo$'\xbe'ka
    mkdir "$folder"
    run --fi 3000 --a 5 --export "$folder/road.svg"
    expect_status 0
    [[ -s $folder/road.svg ]] || fail "nothing in the folder: $(ls -b "$p")"
    [[ $(ls -A "$p" | wc -l) -eq 2 ]] || fail "other files: $(ls -b "$p")"
    ;;
  platform_without_display)
    # The export needs no display, whatever platform Qt is told to use.
    for platform in xcb wayland nonesuch; do
      run -platform "$platform" --fi 3000 --a 5 --export "$p/$platform.png"
      expect_status 0
      [[ ! -s $work/err ]] || fail "-platform $platform: stderr: $(cat "$work/err")"
      expect_golden "$p/$platform.png"
    done
    ;;
  window_without_display)
    expected="spirala: okno programu potřebuje grafické prostředí (X11 nebo Wayland) a žádné se nepodařilo otevřít; obrázek zapíše i bez okna, např. spirala --fi 3000 --a 5 --export spirala.png"
    run
    expect_status 1
    expect_one_error_line "$expected"
    run -platform xcb
    expect_status 1
    expect_one_error_line "$expected"
    # A display that is named but not there.
    status=0
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4242 XDG_RUNTIME_DIR="$work" "$program" \
      >"$work/out" 2>"$work/err" || status=$?
    expect_status 1
    expect_one_error_line "$expected"
    ;;
  far_target)
    # Past 2^47 a step is lost to rounding, and long before that the point
    # rests on the origin: the export ends, with the picture of a nearer
    # target that rests there too.
    run --fi 1e17 --a 5 --export "$p/far.png"
    expect_status 0
    run --fi 1e6 --a 5 --export "$p/near.png"
    expect_status 0
    cmp -s "$p/far.png" "$p/near.png" || fail "fi 1e17 and 1e6 give different pictures"
    ;;
  unknown_extension_names_the_types)
    run --fi 3000 --a 5 --export "$p/road.jpg"
    expect_status 2
    expect_one_error_line "spirala: Soubor „$p/road.jpg“ nemá příponu .png, .svg, .pdf, .gif ani .wav, podle níž se obrázek nebo zvuk zapíše."
    expect_nothing_written
    ;;
  out_of_memory)
    # Address space limits between where the loader can map the program
    # and where the picture fits: each run ends with the whole picture, or
    # with the out of memory status and one line, the old file kept byte
    # for byte; never a core dump, a broken file, or a failure reported as
    # success. The loader's own refusal (127) comes before the program
    # runs, and so does one library's: the constructor of libgomp (pulled
    # in by Qt's hashing library) ends the process with its own line and
    # status 1 when its first allocation fails. The steps are finer than
    # any band seen near the loader's edge and just past a picture that
    # fitted; between them, where the PDF writer runs out for some 30 MB,
    # five times as wide.
    step=${SPIRALA_OOM_STEP_KIB:-100}
    export_under() {
      status=0
      (ulimit -c 0 && ulimit -v "$1" &&
        env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work" "$program" \
          --fi 3000 --a 5 --export "$p/road.$extension") >"$work/out" 2>"$work/err" || status=$?
    }
    ran_out=()
    for extension in png svg pdf gif wav; do
      old=$work/old.$extension
      printf 'the old picture\n\0with a NUL and no newline at its end' >"$old"
      cp "$old" "$p/road.$extension"
      # Where the loader can map the program: found in coarse steps, since
      # below it nothing of the program runs.
      first=60000
      while :; do
        export_under $((first + 1000))
        [[ $status -eq 127 ]] || break
        ((first += 1000))
        ((first < 400000)) || fail "$extension: the loader fails even with 400 MB"
      done
      past=0
      last_fitted=-1000000
      for ((limit = first; ; limit += stride)); do
        stride=$step
        ((limit - first < 3000 || limit - last_fitted < 1000)) || stride=$((5 * step))
        cp "$old" "$p/road.$extension"
        export_under "$limit"
        at="$extension at $limit KiB"
        case $status in
          0)
            [[ ! -s $work/err ]] || fail "$at: stderr: $(cat "$work/err")"
            case $extension in
              png) expect_golden "$p/road.png" ;;
              svg) xmllint --noout "$p/road.svg" || fail "$at: the SVG does not parse" ;;
              pdf) pdftoppm -r 10 -png "$p/road.pdf" "$work/page" >/dev/null 2>&1 ||
                fail "$at: the PDF does not render" ;;
              gif) [[ $(gifsicle --info "$p/road.gif" | head -1) == *"149 images"* ]] ||
                fail "$at: the GIF is not whole: $(gifsicle --info "$p/road.gif" 2>&1 | head -1)" ;;
              wav) [[ $(head -c 4 "$p/road.wav") == RIFF && $(stat -c %s "$p/road.wav") -eq 574316 ]] ||
                fail "$at: the WAV is not whole" ;;
            esac
            # A few more limits past the first picture: the write itself
            # may still run short.
            last_fitted=$limit
            ((past += step))
            ((past <= 1000)) || break
            continue
            ;;
          # The dynamic loader's refusal, in whichever of its words: "error
          # while loading shared libraries", "cannot allocate TLS data
          # structures for initial thread", "Fatal glibc error: cannot
          # allocate memory for find-object data"; none of the program's.
          127) ! grep -q '^spirala' "$work/err" || fail "$at: exit status 127: $(cat "$work/err")" ;;
          1) [[ $(grep -v '^$' "$work/err") == "libgomp: Out of memory allocating "*" bytes" ]] ||
            fail "$at: exit status 1: $(cat "$work/err")" ;;
          3)
            [[ ${ran_out[*]} == *$extension* ]] || ran_out+=("$extension")
            [[ $(wc -l <"$work/err") -eq 1 ]] || fail "$at: not one line: $(cat "$work/err")"
            # The export's own line, or, when memory runs out before the
            # program can start the export, the program's.
            what=Obrázek
            [[ $extension != wav ]] || what=Zvuk
            case $(cat "$work/err") in
              "spirala: $what se nepodařilo uložit do souboru „$p/road.$extension“: programu došla paměť.") ;;
              "spirala: Programu došla paměť, a tak to, co právě dělal, nedokončil.") ;;
              *) fail "$at: $(cat "$work/err")" ;;
            esac
            ;;
          *) fail "$at: exit status $status: $(cat "$work/err")" ;;
        esac
        cmp -s "$old" "$p/road.$extension" || fail "$at: the old file changed"
        ((limit < 400000)) || fail "$extension: no picture even with 400 MB"
        [[ -z $(ls -A "$p" | grep -v -x "road\.$extension") ]] || fail "$at: left behind: $(ls -A "$p")"
      done
      rm -f "$p/road.$extension"
    done
    [[ ${#ran_out[@]} -eq 5 ]] || fail "memory ran out for ${ran_out[*]:-none} only: the limits are too high to test anything"
    ;;
  speed_values)
    # The five speeds, written with a decimal point or comma as --duration
    # takes its number; anything else is refused with the speeds it takes.
    for accepted in 0.25 0,25 0.5 0,5 1 2 4 " 2 " 4.0; do
      run --fi 100 --a 5 --export "$p/road.wav" --speed "$accepted"
      expect_status 0
      [[ -s $p/road.wav ]] || fail "--speed '$accepted': nothing written"
      rm "$p/road.wav"
    done
    for rejected in 3 0 -1 0,75 8 1e9 nan inf x 2x "" "0,5,0"; do
      run --fi 100 --a 5 --export "$p/road.gif" --speed "$rejected"
      expect_status 2
      expect_one_error_line "spirala: --speed chce jednu z rychlostí 0.25, 0.5, 1, 2, 4, ne „$rejected“ (nápověda: spirala --help)"
      expect_nothing_written
    done
    for picture in road.png road.svg road.pdf; do
      run --fi 100 --a 5 --export "$p/$picture" --speed 2
      expect_status 2
      expect_one_error_line "spirala: volba --speed platí jen pro animaci a zvuk, zápis do souboru .gif či .wav (nápověda: spirala --help)"
      expect_nothing_written
    done
    ;;
  control_characters_in_messages)
    # A name or a value that holds a newline or another control character is
    # echoed escaped: a message is one line, whatever it quotes.
    run --fi 3000 --a 5 --export road.gif --duration $'x\ny'
    expect_status 2
    expect_one_error_line 'spirala: --duration chce délku animace v sekundách od 0.02 do 600, ne „x\ny“ (nápověda: spirala --help)'
    run --fi 3000 --a 5 --export "$p/no"$'\n'"such/road"$'\t\e'".png"
    expect_status 1
    expect_one_error_line "spirala: Obrázek se nepodařilo uložit do souboru „$p/no\\nsuch/road\\t\\x1b.png“: No such file or directory."
    run --fi 3000 --a 5 --export "$p/road"$'\r'".jpg"
    expect_status 2
    expect_one_error_line "spirala: Soubor „$p/road\\r.jpg“ nemá příponu .png, .svg, .pdf, .gif ani .wav, podle níž se obrázek nebo zvuk zapíše."
    run --fi 3000 --a 5 --export "$p/road.png" $'extra\nargument'
    expect_status 2
    expect_one_error_line 'spirala: nečekaný argument „extra\nargument“ (nápověda: spirala --help)'
    expect_nothing_written
    ;;
  *)
    fail "no such case"
    ;;
esac
echo "command_line $case_name: passed"
