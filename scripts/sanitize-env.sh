# The sanitizers' settings for scripts/sanitize.sh and scripts/fuzz.sh (sourced): every report fails the program,
# leaks are checked at exit, and the leaks of system libraries named in scripts/sanitize.supp are not ours.
supp=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/sanitize.supp
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1
export LSAN_OPTIONS=suppressions=$supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Mesa's software driver stays loaded for the whole run: SDL unloads the GL libraries before the leak check, and
# the driver's allocations, reachable only from its own globals, would then be reported as leaks of an unknown
# module that no suppression can name.
for driver in /usr/lib/*/dri/swrast_dri.so; do
  [[ -f $driver ]] && export LD_PRELOAD=$driver
done
unset supp driver
