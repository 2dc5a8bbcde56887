// libFuzzer target: the remote configuration server file and the readings of its values.
#include "fuzz/FuzzMain.h"

GLIMMORA_FUZZ_TARGET("remote_config")
