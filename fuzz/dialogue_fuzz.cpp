// libFuzzer target: dialogue JSON tables.
#include "fuzz/FuzzMain.h"

GLIMMORA_FUZZ_TARGET("dialogue")
