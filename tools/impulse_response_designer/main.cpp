// impulse_response_designer <output directory>
// Designs the eight impulse responses and writes them into the
// directory (which must exist) under their resource file names.
#include "ImpulseResponseDesign.h"
#include "WavFile.h"

#include <cstdio>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <output directory>\n", argc > 0 ? argv[0] : "impulse_response_designer");
        return 2;
    }

    const std::string directory = argv[1];
    for (const auto& response : ird::designAllResponses())
    {
        const auto path = directory + "/" + response.fileName;
        if (! ird::writeFile (path, ird::encodeFloatWav (response.samples)))
        {
            std::fprintf (stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf ("%s: %zu samples\n", path.c_str(), response.samples.size());
    }
    return 0;
}
