#!/bin/sh
# Stands in for the generator in a test of the layout: writes its fifteen
# cases into the current folder, in its names, each with a value of 0,
# which the validator refuses.
t=1
while [ "$t" -le 15 ]; do
  printf '1\n0 ' >".$t.in"
  printf '1\n0 0 ' >".$t.out"
  t=$((t + 1))
done
