#include <cstdio>
#include "library/Qv3Names.h"
#include "common/Text.h"
