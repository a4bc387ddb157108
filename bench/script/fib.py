import time
def fib(n):
    if n < 2:
        return n
    return fib(n - 1) + fib(n - 2)
t = time.process_time()
fib(30)
print(time.process_time() - t)
