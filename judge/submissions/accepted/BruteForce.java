// Accepted solution of the subset-sum census problem, as many Java
// contestants write it: every subset as a bit mask, its sum added up bit by
// bit, counted in a HashMap<Integer, Integer>, with a Scanner for input.
//
// 2^n masks times n bits, and a boxed map entry per subset: the time limit
// must leave this room in Java.
//
// @EXPECTED@: AC
//
// Self-contained on purpose: a judge compiles this file alone.

import java.util.ArrayList;
import java.util.Collections;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Scanner;

public class BruteForce {
  public static void main(String[] args) {
    Scanner sc = new Scanner(System.in);
    int n = sc.nextInt();
    int[] a = new int[n];
    for (int i = 0; i < n; i++) {
      a[i] = sc.nextInt();
    }
    Map<Integer, Integer> cnt = new HashMap<>();
    for (int mask = 0; mask < (1 << n); mask++) {
      int s = 0;
      for (int i = 0; i < n; i++) {
        if ((mask & (1 << i)) != 0) {
          s += a[i];
        }
      }
      cnt.put(s, cnt.getOrDefault(s, 0) + 1);
    }
    int best = Collections.max(cnt.values());
    List<Integer> sums = new ArrayList<>();
    for (Map.Entry<Integer, Integer> e : cnt.entrySet()) {
      if (e.getValue() == best) {
        sums.add(e.getKey());
      }
    }
    Collections.sort(sums);
    StringBuilder sb = new StringBuilder();
    sb.append(best).append("\n");
    for (int s : sums) {
      sb.append(s).append(" ");
    }
    System.out.println(sb.toString().trim());
  }
}
