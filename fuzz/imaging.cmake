pairline_fuzz(fuzz_gif SOURCES GifFuzz.cpp LINK pairline_imaging)
