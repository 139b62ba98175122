#include "orveld_fixture.h"
