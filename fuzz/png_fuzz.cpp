// libFuzzer target: the PNG decoder.
#include "fuzz/FuzzMain.h"

GLIMMORA_FUZZ_TARGET("png")
