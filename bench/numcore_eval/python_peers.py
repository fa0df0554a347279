# Peer timings for EvalBench and SumBench, measured once and quoted there: the 50-item formula as
# a compiled Python expression (floats) and with Python's decimal (libmpdec, 20 digits, text in
# and text out); addition and subtraction of two 10^6-digit texts with Python's decimal.
import decimal
import random
import timeit

D = decimal.Decimal
consts = dict(c1="1", c2="2", c3="3", c35="3.5", c4="4", c7="7", c9="9", pi="3.14159265358979")
formula = "(x*c2+c35)/(x+c1)-(-x-c4)-pi*x+(x+c2)*(x-c3)//c2+c7/(x+c9)+x**c2"

floats = eval("lambda x: " + formula, {k: float(v) for k, v in consts.items()})
xs = [(i % 100) + 0.25 for i in range(100)]
t = min(timeit.repeat(lambda: [floats(x) for x in xs], number=1000, repeat=7)) / 100000
print("formula, floats: %.3f us" % (t * 1e6))

decimal.getcontext().prec = 20
decimals = eval("lambda x: " + formula, {k: D(v) for k, v in consts.items()})
texts = [str(i) + ".25" for i in range(100)]
t = min(timeit.repeat(lambda: [str(decimals(D(s))) for s in texts], number=1000, repeat=7)) / 100000
print("formula, decimal: %.3f us" % (t * 1e6))

decimal.getcontext().prec = decimal.MAX_PREC
random.seed(1)
def operand(n):
    s = "".join(random.choice("0123456789") for _ in range(n))
    s = "1" + s[1:]
    return s[: n // 2] + "." + s[n // 2 :]
a, b = operand(10**6), operand(10**6)
for name, op in (("add", lambda: str(D(a) + D(b))), ("subtract", lambda: str(D(a) - D(b)))):
    print("10^6 digits, %s: %.2f ms" % (name, sorted(timeit.repeat(op, number=1, repeat=5))[2] * 1e3))
