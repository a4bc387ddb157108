#!/usr/bin/env bash
# make install as the desktop sees it, all in a temporary folder: the program
# is installed into a staging DESTDIR; the installed files are the expected
# ones and exactly those the manifest lists; desktop-file-validate passes on
# the entry and xmllint on the MIME package; with the XDG folders pointed at
# the staged install (never the user's), update-mime-database and
# update-desktop-database run there, xdg-mime names each fixture's kind (by
# extension, and by content for files without one) and names Tavro as the
# kind's program. On a private X display the menu entry starts the installed
# program, a double-click (xdg-open) on a grid and then on a net opens each
# in that one program, and it quits cleanly. Last, the uninstall removes
# every installed file.
#
#   tests/e2e/desktop-install.sh build tests/e2e/data .
set -euo pipefail

build=$(readlink -f "$1")
data=$(readlink -f "$2")
source=$(readlink -f "$3")

e2e_name=desktop-install
source "$(dirname "$0")/e2e-kit.sh"
need_tools cmake desktop-file-validate xmllint update-mime-database update-desktop-database xdg-mime xdg-open gio \
           Xvfb openbox xdotool

# --- the install into a staging folder ----------------------------------------------------
stage="$work/stage"
prefix=/usr/local
root="$stage$prefix"
DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 \
  || { cat "$work/install.log" >&2; fail "cmake --install failed"; }
cp "$build/install_manifest.txt" "$work/manifest"

kinds=(grid grids net script document)
expected=(bin/tavro share/tavro/icons/tavro.svg share/applications/tavro.desktop share/mime/packages/tavro.xml
          share/icons/hicolor/scalable/apps/tavro.svg
          "share/tavro/Manuals/Tavrola User Guide.pdf" share/tavro/Documents/NB/Nimbrel.js
          share/tavro/Documents/NB/Nimbrel.css share/doc/tavro/Server.tavroscript)
sizes=(16 22 24 32 48 64 128 256)
for k in "${kinds[@]}"; do
  expected+=("share/tavro/icons/application-x-tavro-$k.svg" "share/icons/hicolor/scalable/mimetypes/application-x-tavro-$k.svg")
done
for n in "${sizes[@]}"; do
  expected+=("share/icons/hicolor/${n}x$n/apps/tavro.png")
  for k in "${kinds[@]}"; do expected+=("share/icons/hicolor/${n}x$n/mimetypes/application-x-tavro-$k.png"); done
done
for f in "${expected[@]}"; do
  [[ -f "$root/$f" ]] || fail "the install did not put $prefix/$f"
done
[[ -x "$root/bin/tavro" ]] || fail "the installed program cannot be run"
# Nothing installed outside the prefix, nothing the manifest does not list.
# (CMake's manifest lists the paths without the DESTDIR.)
diff <(cd "$stage" && find . -type f | sed 's|^\.||' | sort) <(sort "$work/manifest") >&2 \
  || fail "the installed files and the manifest differ"
# The program finds its shared files beside its bin folder: share/tavro.
[[ -d "$root/share/tavro" && "$(dirname "$(dirname "$root/bin/tavro")")/share/tavro" == "$root/share/tavro" ]] \
  || fail "no shared files beside the program"
# Each PNG is a PNG of its size (width and height in its header).
for n in "${sizes[@]}"; do
  png="$root/share/icons/hicolor/${n}x$n/apps/tavro.png"
  [[ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" == 89504e470d0a1a0a ]] || fail "$png is not a PNG"
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [[ "$w" == "$n" && "$h" == "$n" ]] || fail "$png is ${w}x$h, not ${n}x$n"
done

# --- the files themselves -------------------------------------------------------------------
desktop-file-validate "$root/share/applications/tavro.desktop" || fail "desktop-file-validate refused the entry"
xmllint --noout "$root/share/mime/packages/tavro.xml" || fail "xmllint refused the MIME package"
for svg in "$root"/share/icons/hicolor/scalable/*/*.svg; do
  xmllint --noout "$svg" || fail "xmllint refused $svg"
done

# --- a private desktop: the XDG folders at the staged install -------------------------------
make_home
mkdir -p "$home/.config" "$home/.local/share" "$work/xdg"
export "${home_env[@]}"
# xdg-mime reads the data folders' cached defaults through a list split at
# spaces, so a staged folder whose path holds one (a temporary folder with a
# space) is named through a link without one.
shared="$root/share"
if [[ "$shared" == *[[:space:]]* ]]; then
  shared=$(mktemp -d /tmp/tavro-share.XXXXXX)/share
  ln -s "$root/share" "$shared"
  # The script's own status is kept for the kit's cleanup.
  trap 'status=$?; rm -rf "$(dirname "$shared")"; (exit $status); cleanup' EXIT
fi
export XDG_CONFIG_DIRS="$work/xdg" XDG_DATA_DIRS="$shared:/usr/share" XDG_CURRENT_DESKTOP=GNOME
export PATH="$root/bin:$PATH"
unset DBUS_SESSION_BUS_ADDRESS
update-mime-database "$root/share/mime" || fail "update-mime-database failed"
update-desktop-database "$root/share/applications" || fail "update-desktop-database failed"

cp -r "$data"/. "$files"/
# The same files without their extension: known by their first line.
cp "$files/family.tgrid" "$files/family-grid"
cp "$files/study.tgrids" "$files/study-grids"
cp "$files/net.tnet" "$files/net-net"
cp "$files/letter.tavrodoc" "$files/letter-document"
while read -r file kind; do
  got=$(xdg-mime query filetype "$files/$file" 2>/dev/null | sed 's/;.*//')
  [[ "$got" == "application/x-tavro-$kind" ]] || fail "xdg-mime names $file \"$got\", not application/x-tavro-$kind"
done <<'ROWS'
family.tgrid grid
ratings.tgrid grid
study.tgrids grids
net.tnet net
count.tavroscript script
letter.tavrodoc document
family-grid grid
study-grids grids
net-net net
letter-document document
ROWS
for k in "${kinds[@]}"; do
  got=$(xdg-mime query default "application/x-tavro-$k" 2>/dev/null)
  [[ "$got" == tavro.desktop ]] || fail "xdg-mime names \"$got\" as the program of application/x-tavro-$k"
done

# --- the menu entry and double-clicks on a private display ----------------------------------
start_display
export QT_QPA_PLATFORM=xcb

# The process that shows the visible window titled exactly $1, waited for.
window_pid() {
  local id pid
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
    if [[ -n "$id" ]]; then
      pid=$(xdotool getwindowpid "$id" 2>/dev/null || true)
      [[ -n "$pid" ]] && { echo "$pid"; return 0; }
    fi
    sleep 0.05
  done
  fail "no window \"$1\" appeared"
}

# The menu entry (its Exec line, as the desktop's menu runs it) starts the
# installed program: its start window.
gio launch "$root/share/applications/tavro.desktop" >"$work/stdout" 2>"$work/stderr" || fail "gio launch failed"
tavro_pid=$(window_pid "Tavrola Manager")
pids+=($tavro_pid)
[[ "$(readlink -f "/proc/$tavro_pid/exe")" == "$(readlink -f "$root/bin/tavro")" ]] \
  || fail "the menu entry started $(readlink -f "/proc/$tavro_pid/exe"), not the installed program"
# Double-clicks: each file opens in that same program, whose second start
# handed it over and ended.
xdg-open "$files/family.tgrid" >>"$work/open.log" 2>&1 || fail "xdg-open family.tgrid failed"
[[ "$(window_pid family)" == "$tavro_pid" ]] || fail "the grid opened in another process"
xdg-open "$files/net.tnet" >>"$work/open.log" 2>&1 || fail "xdg-open net.tnet failed"
[[ "$(window_pid net)" == "$tavro_pid" ]] || fail "the net opened in another process"
# Quit from the grid; nothing was changed, so nothing is asked.
front "$(window family)"
xdotool key --delay 20 ctrl+q
ends_within 20 "Quit"
[[ -s "$work/stderr" ]] && fail "the program wrote to its error output"

# --- the uninstall ----------------------------------------------------------------------------
DESTDIR="$stage" "$source/dev/uninstall" "$work/manifest" "$prefix" >/dev/null || fail "the uninstall failed"
while IFS= read -r f; do
  [[ -e "$stage$f" ]] && fail "the uninstall left $f"
done <"$work/manifest"
# What update-mime-database generated from the package belongs to its cache.
left=$(find "$stage" -type f -path "*tavro*" ! -path "$root/share/mime/application/*" -print -quit)
[[ -n "$left" ]] && fail "the uninstall left $left"
[[ -e "$root/share/tavro" ]] && fail "the uninstall left the shared folder"
[[ -e "$root/share/doc/tavro" ]] && fail "the uninstall left the sample's folder"
echo "desktop-install: passed"
