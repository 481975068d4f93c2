// eolfix FILE1 FILE2: writes FILE2 from FILE1 with every lone CR made CR LF.
#include <cstdio>

#include "eolfix/eolfix.h"

int main(int argc, char** argv)
{
    return zu::eolfixMain(argc, argv, stdout, stderr);
}
