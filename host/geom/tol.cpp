/*
 * Defines the shared tolerance that overloads without a tolerance argument use.
 */
#include "cad/ge/tol.h"

AcGeTol AcGeContext::gTol;
