#!/usr/bin/env bash
# End-to-end print through a real CUPS queue with the cups-pdf backend.
#
# Usage: cups_print_test.sh VTCHEQUE
#
# As root: starts cupsd if no scheduler is running, adds a cups-pdf queue with a unique name,
# prints one Axis Bank cheque on it with `vtcheque print --printer`, waits for the job to
# finish, and reads the PDF that cups-pdf wrote back with pdfinfo and pdftotext. Afterwards it
# removes its queue, its job and its output, and stops cupsd only if it started it.
# Not root: prints why and exits 77, which CTest reports as skipped.
set -euo pipefail

if [[ $(id -u) -ne 0 ]]; then
  echo "SKIPPED: the CUPS print test needs root to start cupsd and add a queue"
  exit 77
fi

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The cheque (Axis Bank, 5 March 2024, "Ramesh Kumar", 1,20,500.50) is printed either by vtcheque
# or by the cheque window, typed into and printed through its printer dialog (a test of test_ui
# that finds the queue in VANTREL_TEST_QUEUE). In the batch modes it and a second cheque (payee
# "Anita Rao") come from one file, printed by `vtcheque batch` or through the batch dialog of the
# desktop program (a test of test_ui), and must arrive as two jobs.
[[ $# -eq 2 && ($1 == vtcheque || $1 == window || $1 == batch || $1 == batch-window) ]] ||
  fail "usage: $0 vtcheque|window|batch|batch-window PROGRAM"
mode=$1
program=$2
[[ -x $program ]] || fail "the program is not built: $program"

# cupsd and lpadmin live in /usr/sbin, which a CI shell may not have on its PATH.
export PATH="$PATH:/usr/sbin:/sbin"
# lpstat's messages are parsed below, so they must not be translated.
export LC_ALL=C
export QT_QPA_PLATFORM=offscreen

for tool in cupsd lpadmin lpinfo lpstat cancel pdfinfo pdftotext flock getent awk; do
  command -v "$tool" >/dev/null ||
    fail "$tool is missing: run scripts/setup (packages cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils)"
done
backend=/usr/lib/cups/backend/cups-pdf
cups_pdf_conf=/etc/cups/cups-pdf.conf
[[ -x $backend && -f $cups_pdf_conf ]] ||
  fail "the cups-pdf backend is missing ($backend, $cups_pdf_conf): run scripts/setup (package printer-driver-cups-pdf)"

started=$(date +%s.%N)
work=$(mktemp -d "${TMPDIR:-/tmp}/vtcheque-cups.XXXXXX")
# Qt wants a private runtime folder; without one it warns on every run.
export XDG_RUNTIME_DIR=$work
# The cheque is printed with the options of a data file of its own, never the user's.
export VANTREL_DATA_DIR=$work/data

# Two runs of this test at once (two build folders on one machine) would otherwise race to start
# cupsd, and the one that started it would stop it under the other.
exec 9>/tmp/vtcheque-cups-test.lock
flock -w 60 9 || fail "another CUPS print test held /tmp/vtcheque-cups-test.lock for 60 s"

queue="vtcheque-test-$$-$(date +%s%N)"
our_cupsd=""
queue_added=0
out_pdf=""
job_id=""
other_job_id=""
out_dir_created=0
out_dir=""

# True while the process runs; false once it has exited, also while it is an unreaped zombie.
running() {
  local state
  [[ -r /proc/$1/stat ]] || return 1
  state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) || return 1
  [[ -n $state && $state != Z ]]
}

our_cupsd_gone() {
  ! running "$our_cupsd"
}

scheduler_up() {
  [[ $(lpstat -r 2>/dev/null) == "scheduler is running" ]]
}

# Waits up to $1 seconds, polling every 0.1 s, for the command that follows to succeed.
poll() {
  local limit=$1
  shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

diagnostics() {
  echo "--- lpstat -l -p $queue" >&2
  lpstat -l -p "$queue" >&2 2>&1 || true
  echo "--- jobs of $queue" >&2
  lpstat -W all -o "$queue" >&2 2>&1 || true
  if [[ -f /var/log/cups/error_log ]]; then
    echo "--- tail of /var/log/cups/error_log" >&2
    tail -n 20 /var/log/cups/error_log >&2 || true
  fi
  if [[ -f /var/log/cups/cups-pdf-${queue}_log ]]; then
    echo "--- tail of /var/log/cups/cups-pdf-${queue}_log" >&2
    tail -n 20 "/var/log/cups/cups-pdf-${queue}_log" >&2 || true
  fi
  if [[ -n $our_cupsd && -f $work/cupsd.log ]]; then
    echo "--- output of the cupsd this test started" >&2
    cat "$work/cupsd.log" >&2 || true
  fi
}

cleanup() {
  local status=$?
  trap - EXIT
  # Nothing may cut the clean-up short, not even a closed output.
  set +e
  trap '' PIPE
  [[ $status -eq 0 ]] || diagnostics
  if ((queue_added)); then
    # Purge the job (and the spooled copy of the cheque), then the queue.
    cancel -a -x "$queue" 2>/dev/null || true
    lpadmin -x "$queue" 2>/dev/null || echo "warning: could not remove the queue $queue" >&2
    rm -f "/var/log/cups/cups-pdf-${queue}_log"
  fi
  # This job's output: the file that was checked, or whatever cups-pdf wrote for it if the test
  # stopped before it found exactly one.
  [[ -z $out_pdf ]] || rm -f "$out_pdf"
  if [[ -d $out_dir ]]; then
    for id in $job_id $other_job_id; do
      for f in "$out_dir"/*-job_"$id".pdf; do
        [[ -f $f && $f -nt $work/before-print ]] && rm -f "$f"
      done
    done
  fi
  if ((out_dir_created)); then
    rmdir "$out_dir" 2>/dev/null || true
  fi
  if [[ -n $our_cupsd ]]; then
    kill -TERM "$our_cupsd" 2>/dev/null || true
    if ! poll 20 our_cupsd_gone; then
      echo "warning: cupsd (pid $our_cupsd) did not stop in 20 s; killing it" >&2
      kill -KILL "$our_cupsd" 2>/dev/null || true
    fi
    wait "$our_cupsd" 2>/dev/null || true
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# --- the scheduler -----------------------------------------------------------------------------
if ! scheduler_up; then
  # In the foreground (-f) so that this script owns its process id and can stop exactly it.
  # It must not hold the lock (fd 9) or the test's output open if it outlives the script.
  cupsd -f </dev/null >"$work/cupsd.log" 2>&1 9>&- &
  our_cupsd=$!
  if ! poll 15 scheduler_up; then
    running "$our_cupsd" || fail "cupsd exited at start"
    fail "cupsd did not answer within 15 s"
  fi
  if ! running "$our_cupsd"; then
    # Another scheduler came up meanwhile and ours gave way: use it and leave it running.
    wait "$our_cupsd" 2>/dev/null || true
    our_cupsd=""
  fi
fi

model=lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
lpinfo -m 2>/dev/null | grep -q "^$model " || fail "CUPS does not list the model $model (lpinfo -m)"

# --- where cups-pdf will write -----------------------------------------------------------------
# cups-pdf writes a job of a known user to the folder of the key "Out" in cups-pdf.conf, with
# ${HOME} and ${USER} of the job's owner (root here); without the key, /var/spool/cups-pdf/${USER}.
# Debian has "Out ${HOME}/PDF", i.e. /root/PDF, which is also a folder its AppArmor profile lets
# cups-pdf write to; the test therefore keeps that folder and finds its file by job id instead.
out_dir=$(awk '$1 == "Out" { $1 = ""; sub(/^[ \t]+/, ""); sub(/[ \t]+$/, ""); v = $0 } END { print v }' \
  "$cups_pdf_conf")
# shellcheck disable=SC2016 # ${USER} and ${HOME} are cups-pdf's, literally
{
  [[ -n $out_dir ]] || out_dir='/var/spool/cups-pdf/${USER}'
  out_dir=${out_dir//'${HOME}'/$(getent passwd root | cut -d: -f6)}
  out_dir=${out_dir//'${USER}'/root}
}
[[ -d $out_dir ]] || out_dir_created=1

# --- the queue ---------------------------------------------------------------------------------
# Label=2: cups-pdf names the file "<title>-job_<id>.pdf". The title part is not predictable
# (it comes out as "Cheque_Printed_by_Vantrel_Cheque_Writer__erated_files"); the job id is.
# pdftops-renderer-default=pdftocairo: with the default renderer (Ghostscript) the text that Qt
# embeds as TrueType comes out of cups-pdf as Type 3 glyphs whose Unicode map is garbage, so
# pdftotext cannot read the payee back. The page size is the same with every renderer (measured:
# gs, hybrid, pdftops, pdftocairo); Debian's cups-pdf README shows this same queue setting.
if ! lpadmin -p "$queue" -E -v cups-pdf:/ -m "$model" \
  -o pdftops-renderer-default=pdftocairo -o Label=2 2>"$work/lpadmin.err"; then
  cat "$work/lpadmin.err" >&2
  fail "lpadmin could not add the queue $queue"
fi
queue_added=1
lpstat -p "$queue" >/dev/null 2>&1 || fail "the queue $queue does not exist after lpadmin"

# --- print ---------------------------------------------------------------------------------------
touch "$work/before-print"
if [[ $mode == vtcheque ]]; then
  "$program" print --bank "Axis Bank" --date 2024-03-05 --payee "Ramesh Kumar" --amount 120500.50 \
    --printer "$queue" </dev/null || fail "vtcheque print --printer $queue exited with status $?"
elif [[ $mode == batch ]]; then
  printf 'Bank\tPayee\tAmount\tDate\nAxis Bank\tRamesh Kumar\t120500.50\t2024-03-05\nAxis Bank\tAnita Rao\t2500\t2024-03-05\n' \
    >"$work/batch.txt"
  "$program" batch "$work/batch.txt" --printer "$queue" </dev/null ||
    fail "vtcheque batch --printer $queue exited with status $?"
elif [[ $mode == batch-window ]]; then
  VANTREL_TEST_QUEUE=$queue "$program" --gtest_filter='BatchDialogTest.EndToEnd*' </dev/null ||
    fail "the batch dialog did not print on $queue (status $?)"
else
  VANTREL_TEST_QUEUE=$queue "$program" --gtest_filter='MainWindowEndToEnd.*' </dev/null ||
    fail "the cheque window did not print on $queue (status $?)"
fi

# The queue is new and only this test uses it, so its jobs are the cheques, in the order of their
# ids: one, or two in batch mode. The first is the cheque checked below.
expected_jobs=1
[[ $mode == batch* ]] && expected_jobs=2
jobs=$(lpstat -W all -o "$queue" | awk '{ print $1 }' | sed "s/^$queue-//" | sort -n)
[[ $(wc -w <<<"$jobs") -eq $expected_jobs ]] ||
  fail "expected $expected_jobs job(s) on $queue, found: ${jobs:-none}"
mapfile -t ids <<<"$jobs"
job_id=${ids[0]}
other_job_id=${ids[1]:-}
[[ $job_id =~ ^[0-9]+$ ]] || fail "cannot read the job id from \"$jobs\""

job_done() {
  lpstat -W completed -o "$queue" | awk '{ print $1 }' | grep -qx "$queue-$job_id"
}
queue_stopped() {
  lpstat -p "$queue" 2>/dev/null | grep -q disabled
}
job_done_or_stopped() {
  job_done || queue_stopped
}
poll 60 job_done_or_stopped || fail "job $job_id on $queue did not finish within 60 s"
queue_stopped && fail "the queue $queue stopped while printing job $job_id"

# cups-pdf writes the file while Ghostscript runs; it is complete once the job is.
shopt -s nullglob
found=()
for f in "$out_dir"/*-job_"$job_id".pdf; do
  [[ $f -nt $work/before-print ]] && found+=("$f")
done
shopt -u nullglob
[[ ${#found[@]} -eq 1 ]] ||
  fail "expected one new \"*-job_$job_id.pdf\" in $out_dir, found ${#found[@]}: ${found[*]:-}"
out_pdf=${found[0]}
echo "cups-pdf output: $out_pdf"

# --- the page size -------------------------------------------------------------------------------
info=$(pdfinfo -box "$out_pdf") || fail "pdfinfo cannot read $out_pdf"
echo "$info" | grep -E '^(Pages|Page size|Page rot|MediaBox):'
pages=$(awk '/^Pages:/ { print $2 }' <<<"$info")
rot=$(awk '/^Page rot:/ { print $3 }' <<<"$info")
read -r width height < <(awk '/^MediaBox:/ { print $4 - $2, $5 - $3 }' <<<"$info")
[[ $pages == 1 ]] || fail "expected 1 page, pdfinfo says ${pages:-nothing}"
[[ -n ${height:-} ]] || fail "pdfinfo gave no MediaBox"

# What "the leaf's size" means here. The Axis leaf is 204 x 94 mm. With "Portrait feed" vtcheque
# asks for a 94 x 204 mm medium turned landscape: CUPS receives media=Custom.94x204mm plus the
# option "landscape" (Qt's own PDF is 578 x 266 pt). The queue puts the content turned by 90
# degrees onto that medium (the PPD says LandscapeOrientation Plus90), so what a printer is given,
# and what cups-pdf writes, is the leaf fed short edge first: a MediaBox 94 mm wide and 204 mm
# high, 266.46 x 578.27 pt, with the cheque running along the 204 mm side. That is checked
# exactly, in that order: a 578 x 266 MediaBox would be the leaf fed long edge first, which is not
# what was asked for. /Rotate does not change the medium: it only tells a viewer how to turn the
# page, and Ghostscript adds it or not from the text direction (AutoRotatePages in cups-pdf's
# Ghostscript call; the pdftops renderer gets /Rotate 90, pdftocairo none), so the MediaBox is
# read as it is and /Rotate only enters the check of the text direction below.
# Both Qt's PDF and cups-pdf's output have whole points (578 x 266, 266 x 578): tolerance 1 pt.
size_ok=$(awk -v w="$width" -v h="$height" 'BEGIN {
    dw = w - 94 / 25.4 * 72; dh = h - 204 / 25.4 * 72
    print ((dw < 0 ? -dw : dw) <= 1 && (dh < 0 ? -dh : dh) <= 1) ? "yes" : "no"
  }')
[[ $size_ok == yes ]] ||
  fail "the MediaBox is $width x $height pt; expected the leaf fed short edge first: 266.46 x 578.27 pt (94 x 204 mm) +/- 1 pt"

# --- the content -------------------------------------------------------------------------------
text=$(pdftotext -f 1 -l 1 "$out_pdf" - 2>/dev/null) || fail "pdftotext cannot read $out_pdf"
grep -q "Ramesh Kumar" <<<"$text" || fail "the payee \"Ramesh Kumar\" is not in the output; pdftotext read: $text"
grep -q "1,20,500\.50" <<<"$text" || fail "the amount \"1,20,500.50\" is not in the output; pdftotext read: $text"
grep -q "Paise Fifty Only" <<<"$text" || fail "the words are not in the output; pdftotext read: $text"

# The cheque must lie along the medium's 204 mm length, i.e. its lines run up or down the
# MediaBox. pdftotext -bbox gives word boxes in the page as displayed (after /Rotate), so a word
# is tall on the medium when it is tall on the displayed page and /Rotate is 0 or 180, or wide on
# the displayed page and /Rotate is 90 or 270.
word=$(pdftotext -f 1 -l 1 -bbox "$out_pdf" - 2>/dev/null | grep -m1 'Ramesh</word>') ||
  fail "pdftotext -bbox finds no word \"Ramesh\""
tall_on_medium=$(awk -v rot="${rot:-0}" '{
    for (i = 1; i <= NF; i++)
      if (split($i, kv, "\"") >= 2) v[substr(kv[1], 1, length(kv[1]) - 1)] = kv[2]
    tall = (v["yMax"] - v["yMin"]) > (v["xMax"] - v["xMin"])
    turned = (rot % 180) != 0
    print (tall != turned) ? "yes" : "no"
  }' <<<"$word")
[[ $tall_on_medium == yes ]] ||
  fail "the cheque is not turned onto the medium (/Rotate ${rot:-0}, word box: $word)"

# --- the second cheque of a batch: a job of its own ---------------------------------------------
if [[ $mode == batch* ]]; then
  other_done() {
    lpstat -W completed -o "$queue" | awk '{ print $1 }' | grep -qx "$queue-$other_job_id" || queue_stopped
  }
  poll 60 other_done || fail "job $other_job_id on $queue did not finish within 60 s"
  other_pdfs=("$out_dir"/*-job_"$other_job_id".pdf)
  other_pdf=${other_pdfs[0]}
  [[ -f $other_pdf ]] || fail "no \"*-job_$other_job_id.pdf\" in $out_dir"
  text=$(pdftotext "$other_pdf" - 2>/dev/null) || fail "pdftotext cannot read $other_pdf"
  grep -q "Anita Rao" <<<"$text" || fail "the second job does not hold \"Anita Rao\"; pdftotext read: $text"
  grep -q "Ramesh Kumar" <<<"$text" && fail "the second job holds the first cheque too"
  echo "second job $other_job_id: Anita Rao"
fi

elapsed=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
echo "PASS: job $job_id on $queue: a 94 x 204 mm medium with the cheque turned onto it, payee and amount read back (${elapsed} s)"
