// libFuzzer target: the simulated SDK settings (sdk.json).
#include "fuzz/FuzzMain.h"

GLIMMORA_FUZZ_TARGET("sdk_json")
