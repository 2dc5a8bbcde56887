// libFuzzer target: localisation string tables.
#include "fuzz/FuzzMain.h"

GLIMMORA_FUZZ_TARGET("localization")
