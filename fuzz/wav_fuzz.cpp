// libFuzzer target: the WAV decoder.
#include "fuzz/FuzzMain.h"

GLIMMORA_FUZZ_TARGET("wav")
