# Sourced by the set-up and test scripts: times their phases for the summary at the end of a log.
#   phase <label> <command...>   runs the command; appends "<label>\t<seconds>\t<exit status>" to
#                                $ORVIK_PHASE_LOG when it is set; returns the command's status
#   phase_summary                prints the phases so far (time per build and per test tree) and
#                                the wall time since $ORVIK_RUN_START (microseconds) when it is set
phase() {
  local label="$1" start rc
  shift
  start="${EPOCHREALTIME/./}"
  if "$@"; then rc=0; else rc=$?; fi
  if [ -n "${ORVIK_PHASE_LOG:-}" ]; then
    printf '%s\t%d\t%s\n' "$label" $(((${EPOCHREALTIME/./} - start) / 1000000)) "$rc" >>"$ORVIK_PHASE_LOG"
  fi
  return "$rc"
}

phase_summary() {
  [ -n "${ORVIK_PHASE_LOG:-}" ] && [ -s "$ORVIK_PHASE_LOG" ] || return 0
  echo "== phases (seconds) =="
  awk -F'\t' '{ status = ($3 == 0) ? "" : "  FAILED (exit status " $3 ")";
                printf "  %-46s %6d%s\n", $1, $2, status }' "$ORVIK_PHASE_LOG"
  if [ -n "${ORVIK_RUN_START:-}" ]; then
    printf '  %-46s %6d\n' "all (wall)" $(((${EPOCHREALTIME/./} - ORVIK_RUN_START) / 1000000))
  fi
}
