# The same seed and input must give the same run on every CPU we ship to. Compilers fuse a * b + c
# into one instruction where the CPU has one (arm64 always, x86-64 with FMA), which rounds once
# instead of twice: keep every multiply and add of ours separately rounded.
add_compile_options(-ffp-contract=off)
